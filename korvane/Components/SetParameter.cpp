/*
 * Writes a value into an animator parameter at chosen moments of a state's life. The three state
 * callbacks each pass their own flag to Apply, which drops the call unless the data asks for that
 * moment and otherwise writes by hash. The hash is taken from the name in the constructor and
 * again after loading, while FindProblem checks the fields against the controller by name.
 */
#include "korvane/Components/SetParameter.h"

#include "engine/reflect/Reflector.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "korvane/KorvaneRegistration.h"

KORVANE_REGISTER_TYPE(korvane::Components::SetParameter, engine::StateMachineBehaviour, Components);

namespace korvane::Components {

using engine::AnimatorControllerParameterType;

// The header declares _paramHash after _parameterName, so the name is already constructed when its
// hash is taken here.
SetParameter::SetParameter() : _paramHash(engine::Animator::StringToHash(_parameterName)) {}

void SetParameter::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    Apply(animator, SetContext::OnStateEnter);
}

void SetParameter::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    Apply(animator, SetContext::OnStateMove);
}

void SetParameter::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    Apply(animator, SetContext::OnStateExit);
}

void SetParameter::Apply(engine::Animator& animator, SetContext context) const {
    // A flag test, not an equality test: with 6 (enter 2 + exit 4), entering gives 6 & 2 = 2 and
    // goes on, while an update gives 6 & 8 = 0 and returns.
    if ((int(_setContext) & int(context)) == 0) return;
    switch (_parameterType) {
    case AnimatorControllerParameterType::Float:
        animator.SetFloat(_paramHash, _floatValue);
        return;
    case AnimatorControllerParameterType::Int:
        animator.SetInteger(_paramHash, _intValue);
        return;
    case AnimatorControllerParameterType::Bool:
        animator.SetBool(_paramHash, _boolValue);
        return;
    case AnimatorControllerParameterType::Trigger:
        if (_resetTrigger)
            animator.ResetTrigger(_paramHash);
        else
            animator.SetTrigger(_paramHash);
        return;
    }
}

std::optional<engine::FieldProblem>
SetParameter::FindProblem(const engine::AnimatorController& controller) const {
    const int known =
        int(SetContext::OnStateEnter) | int(SetContext::OnStateExit) | int(SetContext::OnStateMove);
    // A sum with a foreign bit is reported: 5 is 4 + 1, and the 1 survives the mask. None (0)
    // passes.
    if ((int(_setContext) & ~known) != 0)
        return engine::FieldProblem{"_setContext",
                                    std::to_string(int(_setContext)) +
                                        " holds flags beyond OnStateEnter (2), OnStateExit (4) "
                                        "and OnStateMove (8)"};
    // An unknown type has an empty name and is reported first, so the mismatch message below can
    // print typeName.
    const std::string_view typeName = engine::AnimatorControllerParameterTypeName(_parameterType);
    if (typeName.empty())
        return engine::FieldProblem{"_parameterType",
                                    std::to_string(int(_parameterType)) +
                                        " is none of Float (1), Int (3), Bool (4), Trigger (9)"};
    for (const auto& parameter : controller.parameters)
        if (parameter.name == _parameterName) {
            // The first parameter with this name decides, since both outcomes return from inside
            // the loop.
            if (parameter.type == _parameterType) return std::nullopt;
            return engine::FieldProblem{
                "_parameterType",
                "\"" + _parameterName + "\" is a " +
                    std::string(engine::AnimatorControllerParameterTypeName(parameter.type)) +
                    " parameter, not a " + std::string(typeName) + " one"};
        }
    return engine::FieldProblem{"_parameterName", "no parameter \"" + _parameterName +
                                                      "\" is declared in the controller"};
}

void SetParameter::Reflect(engine::Reflector& r) {
    r.Field("_setContext", _setContext);
    r.Field("_parameterType", _parameterType);
    r.Field("_parameterName", _parameterName);
    r.Field("_floatValue", _floatValue);
    r.Field("_intValue", _intValue);
    r.Field("_boolValue", _boolValue);
    r.Field("_resetTrigger", _resetTrigger);
    // Must come after the _parameterName field: taken earlier, the hash would belong to the name
    // held before loading.
    if (r.Reading()) _paramHash = engine::Animator::StringToHash(_parameterName);
}

} // namespace korvane::Components
