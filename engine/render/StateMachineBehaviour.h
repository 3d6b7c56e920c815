#pragma once
// Code attached to an animator state, written in the controller by its registered type name:
//   "behaviours": [{ "type": "SetParameter", "_setContext": 2, ... }]
// The controller owns its behaviours and every animator using the controller calls the same
// instances, so a behaviour keeps no per-animator state: what it needs is passed in. Each frame
// the animator evaluates, a state's behaviours hear exactly one of: OnStateEnter (the frame the
// state begins), OnStateUpdate (a frame it stays), OnStateExit (the frame a transition leaves
// it, just before the next state's OnStateEnter). Exceptions are logged with the animator's
// object and the other behaviours still run.
#include "engine/assets/FieldProblem.h"
#include "engine/core/Reflectable.h"

#include <optional>

namespace engine {

class Animator;
class AnimatorController;
struct AnimatorStateInfo;

class StateMachineBehaviour : public Reflectable {
public:
    ~StateMachineBehaviour() override = 0;

    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo) {}
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo) {}

    // A setting that cannot work in this controller (a parameter it does not declare), with the
    // behaviour's own field; the controller's check reports it at load.
    virtual std::optional<FieldProblem> FindProblem(const AnimatorController& controller) const {
        return std::nullopt;
    }
};

} // namespace engine
