/*
 * Shared control flow of the runners: enabling, disabling and explicit runs all end in
 * RunBehaviour, which acts on a set of flags. The concrete runner supplies Init, GetHandle and
 * Run_Internal, while this code forwards stop, pause and reset to its handle and relays tween
 * events to the runner's event lists.
 */
#include "korvane/Tweening/TweenRunnerBase.h"

#include "korvane/KorvaneRegistration.h"
#include "korvane/Tweening/ITween.h"

namespace korvane::Tweening {

void TweenRunnerBase::RunBehaviour(AutoBehaviour behaviour) {
    if (!_isInitialized) Init();
    // The order matters when flags are combined: Stop and Reset must reach the old tween, because
    // Run_Internal replaces the handle's content. Stop | Reset | Play therefore restarts, while
    // Stop | Reset ends without a new tween.
    if (HasBehaviour(behaviour, AutoBehaviour::Stop)) Stop();
    if (HasBehaviour(behaviour, AutoBehaviour::Reset)) ResetValues();
    if (HasBehaviour(behaviour, AutoBehaviour::Play)) Run_Internal();
}

void TweenRunnerBase::Stop() { GetHandle().StopIfAlive(false); }
void TweenRunnerBase::SetPause(bool isPaused) { GetHandle().SetPauseIfAlive(isPaused); }
void TweenRunnerBase::ResetValues() { GetHandle().ResetValuesIfAlive(); }

bool TweenRunnerBase::TryGetAliveTween(TweenRunnerBase& runner, ITween*& tween) {
    ITweenHandle& handle = runner.GetHandle();
    // The tween is written whatever the result, so callers must test the returned bool first.
    tween = handle.Value();
    return handle.IsAlive();
}

// Pause changes are hooked up by the derived runners, which report them through RaisePauseChanged.
void TweenRunnerBase::Subscribe(ITween& tween) {
    engine::Ref<TweenRunnerBase> self(this);
    tween.Started().Add([self](ITween& started) {
        if (self) self->_startCallback.Invoke(started);
    });
    tween.Updated().Add([self](ITween& updated) {
        if (self) self->_updateCallback.Invoke(updated);
    });
    tween.Completed().Add([self](ITween& completed) {
        if (!self) return;
        if (self->_onCompleteInternal) self->_onCompleteInternal();
        self->_completeCallback.Invoke(completed);
    });
}

void TweenRunnerBase::RaisePauseChanged(ITween& tween) { _pauseChangedCallback.Invoke(tween); }

void TweenRunnerBase::RaisePlayed(ITween* tween) {
    // The event list takes a reference, so a handle without a tween raises nothing.
    if (tween != nullptr) _playCallback.Invoke(*tween);
}

void TweenRunnerBase::Reflect(engine::Reflector& r) {
    r.Field("_updateType", _updateType);
    r.Field("_blackboard", _blackboard);
    r.Field("_enableBehaviour", _enableBehaviour);
    r.Field("_disableBehaviour", _disableBehaviour);
    r.Field("_onRun", _onRun);
    r.Field("_playCallback", _playCallback);
    r.Field("_startCallback", _startCallback);
    r.Field("_completeCallback", _completeCallback);
    r.Field("_pauseChangedCallback", _pauseChangedCallback);
    r.Field("_updateCallback", _updateCallback);
}

} // namespace korvane::Tweening

KORVANE_REGISTER_TYPE(korvane::Tweening::TweenRunnerBase, engine::Component, Tweening);
