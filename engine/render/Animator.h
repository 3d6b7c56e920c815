#pragma once
// Drives an object's animation through named parameters (bool, int, float, trigger) that the
// animation states read. Parameters are declared in data and found by name or by StringToHash of
// the name; using one that is not declared logs a warning and changes nothing, as the engine
// family does. A trigger stays set until ResetTrigger (no state machine consumes it here).
//   { "type": "Animator", "parameters": [{ "name": "TakeDamage", "type": 0 }, { "name": "Die",
//   "type": 0 }] }
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Content stores these numbers (enumerations are written as numbers): never renumber.
enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    void Reflect(Reflector& r);
};

class Animator final : public Component {
public:
    static int StringToHash(std::string_view name);

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);

    const std::vector<AnimatorControllerParameter>& parameters() const { return _parameters; }
    // Declares a parameter with its default (what data does); values of the others are kept.
    void AddParameter(AnimatorControllerParameter parameter);
    int parameterCount() const { return int(_parameters.size()); }
    // Raised with the parameter's name after a value changed.
    Event<void(const std::string&)> parameterChanged;

    void Reflect(Reflector& r) override;

private:
    struct Value {
        int hash = 0;
        float number = 0; // floats, ints and bools/triggers (0 or 1) alike
    };
    // The parameter of that hash and type, or nullptr after logging the warning.
    Value* Find(int id, AnimatorControllerParameterType type, bool warn);
    const Value* Find(int id, AnimatorControllerParameterType type) const;
    void Set(int id, AnimatorControllerParameterType type, float number);
    // Made from the declared defaults when the declarations changed (added in code or loaded).
    const std::vector<Value>& values() const;

    std::vector<AnimatorControllerParameter> _parameters;
    mutable std::vector<Value> _values; // parallel to _parameters
};

} // namespace engine
