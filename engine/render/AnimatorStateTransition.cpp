/*
 * Names condition modes for error texts and lists the stored fields of conditions and transitions.
 */
#include "engine/render/AnimatorStateTransition.h"

#include "engine/reflect/Reflector.h"

namespace engine {

std::string_view AnimatorConditionModeName(AnimatorConditionMode mode) {
    switch (mode) {
    case AnimatorConditionMode::If:
        return "If";
    case AnimatorConditionMode::IfNot:
        return "IfNot";
    case AnimatorConditionMode::Greater:
        return "Greater";
    case AnimatorConditionMode::Less:
        return "Less";
    case AnimatorConditionMode::Equals:
        return "Equals";
    case AnimatorConditionMode::NotEqual:
        return "NotEqual";
    }
    // Reached by numbers outside the enumeration, including the gap at 5; the controller's layout
    // reports an empty name as an unknown mode.
    return {};
}

void AnimatorCondition::Reflect(Reflector& r) {
    r.Field("mode", mode);
    r.Field("parameter", parameter);
    r.Field("threshold", threshold);
}

void AnimatorStateTransition::Reflect(Reflector& r) {
    // Stored as a name; the controller's layout turns it into a state index.
    r.Field("to", to);
    r.Field("conditions", conditions);
    r.Field("hasExitTime", hasExitTime);
    r.Field("exitTime", exitTime);
    r.Field("canTransitionToSelf", canTransitionToSelf);
}

} // namespace engine
