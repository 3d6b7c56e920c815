/*
 * Names parameter types for error texts and lists a parameter's stored fields.
 */
#include "engine/render/AnimatorControllerParameter.h"

#include "engine/reflect/Reflector.h"

namespace engine {

std::string_view AnimatorControllerParameterTypeName(AnimatorControllerParameterType type) {
    switch (type) {
    case AnimatorControllerParameterType::Float:
        return "Float";
    case AnimatorControllerParameterType::Int:
        return "Int";
    case AnimatorControllerParameterType::Bool:
        return "Bool";
    case AnimatorControllerParameterType::Trigger:
        return "Trigger";
    }
    // Reached by a number outside the enumeration, such as 2; the controller's parameter check
    // takes the empty name as the sign of an unknown type.
    return {};
}

void AnimatorControllerParameter::Reflect(Reflector& r) {
    r.Field("name", name);
    r.Field("type", type);
    r.Field("defaultFloat", defaultFloat);
    r.Field("defaultInt", defaultInt);
    r.Field("defaultBool", defaultBool);
}

} // namespace engine
