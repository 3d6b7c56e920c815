/*
 * Runs one animator through a controller's states. Each Step advances the time, fires at most one
 * transition, notifies the behaviours and then poses the transforms from the current state's clip.
 * Another controller, or a new version of the same one, resets the playback and starts it at the
 * default state. Behaviours run in the middle of a step and may change the controller, so its
 * identity and version are compared again before a state is entered or sampled.
 */
#include "engine/render/AnimatorPlayback.h"

#include "engine/core/ExceptionLog.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Mode = AnimatorConditionMode;
using Callback = void (StateMachineBehaviour::*)(Animator&, const AnimatorStateInfo&);

// Values arrive as floats whatever the parameter's type: a bool or trigger counts as set when it
// is not 0.
bool Holds(const AnimatorController::Condition& condition, float value) {
    switch (condition.mode) {
    case Mode::If:
        return value != 0;
    case Mode::IfNot:
        return value == 0;
    case Mode::Greater:
        return value > condition.threshold;
    case Mode::Less:
        return value < condition.threshold;
    case Mode::Equals:
        return value == condition.threshold;
    case Mode::NotEqual:
        return value != condition.threshold;
    }
    return false;
}

// One faulty behaviour must not keep the others (or the animator) from running.
void Notify(Animator& animator, const AnimatorState& state, const AnimatorStateInfo& info,
            Callback callback, std::string_view callbackName) {
    for (const auto& behaviour : state.behaviours) {
        if (!behaviour) continue;
        try {
            ((*behaviour).*callback)(animator, info);
        } catch (...) {
            LogCurrentException(&animator,
                                "State \"" + state.name + "\" " + std::string(callbackName));
        }
    }
}

// Used as a divisor, so it is never 0: a missing or zero-length clip counts as one second.
float LengthOf(const AnimatorState& state) {
    const float length = state.clip ? state.clip->length() : 0;
    return length > 0 ? length : 1;
}

} // namespace

// With no controller remembered, the next Step sees a mismatch even for the same one and sets up
// the per-state lists again. A fault may then be logged once more.
void AnimatorPlayback::Reset() {
    _controller = nullptr;
    _controllerVersion = -1;
    _state = -1;
    _time = 0;
    _targets.clear();
    _bound.clear();
    _faultLogged = false;
}

// Needs a valid state index and a layout without a fault. The time already includes both speeds,
// so it is only divided by the length: 3 seconds into a 2-second clip gives 1.5.
AnimatorStateInfo AnimatorPlayback::InfoOf(const AnimatorController& controller, int state,
                                           double time, float animatorSpeed) const {
    const AnimatorState& data = controller.states[std::size_t(state)];
    AnimatorStateInfo info;
    info.shortNameHash = controller.layout().stateHashes[std::size_t(state)];
    info.length = LengthOf(data);
    info.normalizedTime = float(time / info.length);
    info.speed = data.speed * animatorSpeed;
    info.loop = data.loop;
    return info;
}

AnimatorStateInfo AnimatorPlayback::CurrentStateInfo(const AnimatorController& controller,
                                                     float animatorSpeed) const {
    // After a change the old index may not fit the new states, so a default info is returned until
    // the next Step.
    if (_controller != &controller || _controllerVersion != controller.version() || _state < 0)
        return {};
    return InfoOf(controller, _state, _time, animatorSpeed);
}

void AnimatorPlayback::Step(Animator& animator, const AnimatorController& controller,
                            float deltaTime) {
    if (_controller != &controller || _controllerVersion != controller.version()) {
        Reset();
        _controller = &controller;
        _controllerVersion = controller.version();
        _targets.resize(controller.states.size());
        _bound.assign(controller.states.size(), false);
    }
    const AnimatorController::Layout& layout = controller.layout();
    if (layout.problem) {
        if (!_faultLogged)
            Log::Error("Animator controller '" + controller.name() + "' cannot run: " +
                           layout.problem->field + ": " + layout.problem->message,
                       &animator);
        _faultLogged = true;
        return;
    }
    if (layout.defaultState < 0) return;

    // The first step only enters the default state at time 0: deltaTime is not added and no
    // transition is tried until the next one.
    if (_state < 0) {
        Enter(animator, controller, layout.defaultState);
    } else {
        const AnimatorState& state = controller.states[std::size_t(_state)];
        // A deltaTime of 0.02 with state speed 2 and animator speed 0.5 adds 0.02 seconds.
        _time += double(deltaTime) * double(state.speed) * double(animator.speed());
        // When a transition fires, neither the old state nor the new one gets OnStateUpdate in
        // this step.
        if (!TryTransition(animator, controller))
            Notify(animator, state, InfoOf(controller, _state, _time, animator.speed()),
                   &StateMachineBehaviour::OnStateUpdate, "OnStateUpdate");
    }
    // A behaviour may have given the animator another controller or changed this one.
    if (_controller == &controller && _controllerVersion == controller.version() && _state >= 0)
        Sample(animator, controller);
}

void AnimatorPlayback::Enter(Animator& animator, const AnimatorController& controller, int state) {
    // Set before the behaviours are told, so they can already query the new state, and a reset
    // they cause is not overwritten.
    _state = state;
    _time = 0;
    Notify(animator, controller.states[std::size_t(state)],
           InfoOf(controller, state, 0, animator.speed()), &StateMachineBehaviour::OnStateEnter,
           "OnStateEnter");
}

bool AnimatorPlayback::TryTransition(Animator& animator, const AnimatorController& controller) {
    const AnimatorController::Layout& layout = controller.layout();
    const double normalizedTime = _time / LengthOf(controller.states[std::size_t(_state)]);
    const auto holds = [&](const AnimatorController::Transition& transition) {
        const AnimatorStateTransition& source = *transition.source;
        // The time is not wrapped, so an exit time once passed stays passed while time runs
        // forward: with a 2-second clip, 0.5 allows the transition from 1 second on, in later
        // rounds too.
        if (source.hasExitTime && normalizedTime < double(source.exitTime)) return false;
        // True for an empty list, so a transition without conditions depends on its exit time
        // alone, or fires at once if it has none.
        return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                           [&](const AnimatorController::Condition& condition) {
                               return Holds(condition, animator.ValueAt(condition.parameter));
                           });
    };
    const AnimatorController::Transition* firing = nullptr;
    for (const auto& transition : layout.anyStateTransitions) {
        // Applies only to transitions from any state; a state's own transition back to itself,
        // tried below, ignores this setting.
        if (transition.to == _state && !transition.source->canTransitionToSelf) continue;
        if (holds(transition)) {
            firing = &transition;
            break;
        }
    }
    if (!firing)
        for (const auto& transition : layout.transitions[std::size_t(_state)])
            if (holds(transition)) {
                firing = &transition;
                break;
            }
    if (!firing) return false;

    // Everything the fired transition says is copied out first: the listeners and behaviours
    // called below may change the controller, which rebuilds its layout.
    const int to = firing->to;
    _consumedTriggers.clear();
    for (const auto& condition : firing->conditions)
        if (condition.type == AnimatorControllerParameterType::Trigger)
            _consumedTriggers.push_back(condition.parameter);
    // Reset before the exit and enter callbacks, so a trigger set by one of them remains for the
    // next step.
    for (int trigger : _consumedTriggers) animator.SetValueAt(trigger, 0);

    const AnimatorState& from = controller.states[std::size_t(_state)];
    Notify(animator, from, InfoOf(controller, _state, _time, animator.speed()),
           &StateMachineBehaviour::OnStateExit, "OnStateExit");
    // The destination is an index into the old layout, so it is dropped if the controller has
    // changed meanwhile.
    if (_controller == &controller && _controllerVersion == controller.version())
        Enter(animator, controller, to);
    return true;
}

void AnimatorPlayback::Sample(Animator& animator, const AnimatorController& controller) {
    const std::size_t index = std::size_t(_state);
    const AnimatorState& state = controller.states[index];
    // The transforms keep the pose they already have.
    if (!state.clip) return;
    const AnimationClip& clip = *state.clip;
    // Targets are looked up the first time a state is sampled and then reused until Reset.
    if (!_bound[index]) {
        clip.BindTargets(animator.transform(), _targets[index]);
        _bound[index] = true;
    }
    const double length = double(clip.length());
    double time = 0;
    // At 5 seconds with a length of 2, a looping state samples at 5 - 2 * 2 = 1 and any other at
    // 2. The floor also wraps negative times: -0.5 becomes 1.5. A zero length stays at 0, avoiding
    // the division.
    if (length > 0)
        time = state.loop ? _time - std::floor(_time / length) * length
                          : std::clamp(_time, 0.0, length);
    clip.Sample(_targets[index], float(time));
}

} // namespace engine
