#pragma once
// A state behaviour that sets one animator parameter when its state begins, ends or stays, as
// `_setContext` says (flags, so one behaviour may act on several): a float, int or bool value,
// or a trigger, which it sets, or resets when `_resetTrigger` is on. The state machine has no
// root motion, so "move" is every frame the state stays (OnStateUpdate).
//   "behaviours": [{ "type": "SetParameter", "_setContext": 4, "_parameterName": "TakeDamage",
//                    "_boolValue": false }]
#include "engine/render/AnimatorControllerParameter.h"
#include "engine/render/StateMachineBehaviour.h"

#include <string>

namespace korvane::Components {

class SetParameter final : public engine::StateMachineBehaviour {
public:
    // Flags: data stores their sums.
    enum class SetContext : int { None = 0, OnStateEnter = 2, OnStateExit = 4, OnStateMove = 8 };

    SetContext _setContext = SetContext::None;
    engine::AnimatorControllerParameterType _parameterType =
        engine::AnimatorControllerParameterType::Bool;
    std::string _parameterName;
    float _floatValue = 0;
    int _intValue = 0;
    bool _boolValue = false;
    bool _resetTrigger = false;

    SetParameter();

    // Animator::StringToHash(_parameterName), made when the behaviour is made or loaded.
    int ParamHash() const { return _paramHash; }

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) override;

    // A type that is none of the four, flags beyond the three, or a parameter the controller
    // does not declare with that type.
    std::optional<engine::FieldProblem>
    FindProblem(const engine::AnimatorController& controller) const override;

    void Reflect(engine::Reflector& r) override;

private:
    // Sets the parameter when `_setContext` holds the flag.
    void Apply(engine::Animator& animator, SetContext context) const;

    int _paramHash = 0;
};

} // namespace korvane::Components
