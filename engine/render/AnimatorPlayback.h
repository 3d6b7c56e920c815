#pragma once
// Where one animator is in its controller's state machine: the current state, the time spent in
// it and the transforms each state's clip is bound to. The Animator owns one; the controller it
// runs is shared.
#include "engine/core/Ref.h"
#include "engine/render/AnimatorStateInfo.h"

#include <vector>

namespace engine {

class Animator;
class AnimatorController;
class Transform;

class AnimatorPlayback {
public:
    // Forgets the current state: the next Step enters the default state again. Clip bindings are
    // dropped too, so a changed hierarchy is looked up again.
    void Reset();

    // One evaluation (see Animator::Evaluate). A controller with a fault is logged once and
    // then does nothing, as does one without states.
    void Step(Animator& animator, const AnimatorController& controller, float deltaTime);

    // shortNameHash 0 before the first state.
    AnimatorStateInfo CurrentStateInfo(const AnimatorController& controller,
                                       float animatorSpeed) const;

private:
    void Enter(Animator& animator, const AnimatorController& controller, int state);
    // Fires the first transition that holds now (from any state first); false when none does.
    bool TryTransition(Animator& animator, const AnimatorController& controller);
    void Sample(Animator& animator, const AnimatorController& controller);
    AnimatorStateInfo InfoOf(const AnimatorController& controller, int state, double time,
                             float animatorSpeed) const;

    const AnimatorController* _controller = nullptr;
    int _controllerVersion = -1;
    int _state = -1;
    double _time = 0; // seconds in the current state, scaled by its speed
    std::vector<std::vector<Ref<Transform>>> _targets; // per state, for its clip
    std::vector<bool> _bound;
    std::vector<int> _consumedTriggers; // scratch of TryTransition, kept to reuse its memory
    bool _faultLogged = false;
};

} // namespace engine
