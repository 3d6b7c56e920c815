#pragma once
// A named value the animation states read: declared with its type and default on a controller
// (or, for animators without one, on the animator itself).
#include <string>
#include <string_view>

namespace engine {

class Reflector;

// Content stores these numbers (enumerations are written as numbers): never renumber.
enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

// "Float", "Int", "Bool", "Trigger"; empty for a number that is none of them.
std::string_view AnimatorControllerParameterTypeName(AnimatorControllerParameterType type);

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    void Reflect(Reflector& r);
};

} // namespace engine
