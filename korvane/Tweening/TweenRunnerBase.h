#pragma once
// The component that turns a tween description into a live tween (or sequence) when asked to
// run, or on its own when enabled or disabled, filling the module targets from its blackboard.
// Its lifecycle moments run before those of ordinary components.
#include "engine/core/Delegate.h"
#include "engine/reflect/EventList.h"
#include "engine/scene/Component.h"
#include "korvane/Tweening/AutoBehaviour.h"
#include "korvane/Tweening/Blackboard.h"
#include "korvane/Tweening/ITweenHandle.h"
#include "korvane/Tweening/UpdateType.h"

namespace korvane::Tweening {

class ITween;

class TweenRunnerBase : public engine::Component {
public:
    using TweenEventList = engine::EventList<ITween&>;

    void Run() { RunBehaviour(_onRun); }
    void Stop();
    void SetPause(bool isPaused);
    void ResetValues();
    void StopAndReset() { RunBehaviour(AutoBehaviour::Stop | AutoBehaviour::Reset); }

    static bool TryGetAliveTween(TweenRunnerBase& runner, ITween*& tween);
    static ITweenHandle& GetHandle(TweenRunnerBase& runner) { return runner.GetHandle(); }
    static void ForceRun(TweenRunnerBase& runner) { runner.Run_Internal(); }
    static void ForceInit(TweenRunnerBase& runner) { runner.Init(); }

    UpdateType GetUpdateType() const { return _updateType; }
    void SetUpdateType(UpdateType type) { _updateType = type; }
    AutoBehaviour EnableBehaviour() const { return _enableBehaviour; }
    void SetEnableBehaviour(AutoBehaviour behaviour) { _enableBehaviour = behaviour; }
    AutoBehaviour DisableBehaviour() const { return _disableBehaviour; }
    void SetDisableBehaviour(AutoBehaviour behaviour) { _disableBehaviour = behaviour; }
    AutoBehaviour OnRunBehaviour() const { return _onRun; }
    void SetOnRunBehaviour(AutoBehaviour behaviour) { _onRun = behaviour; }
    Blackboard& GetBlackboard() { return _blackboard; }

    TweenEventList& TweenPlayed() { return _playCallback; }
    TweenEventList& TweenStarted() { return _startCallback; }
    TweenEventList& TweenUpdated() { return _updateCallback; }
    TweenEventList& TweenPauseChanged() { return _pauseChangedCallback; }
    TweenEventList& TweenCompleted() { return _completeCallback; }

    // Called before the completion callbacks whenever a tween of this runner completes.
    void SetOnCompleteInternal(engine::Delegate<void()> action) {
        _onCompleteInternal = std::move(action);
    }

    int ExecutionOrder() const override { return -100; }
    void Reflect(engine::Reflector& r) override;

protected:
    virtual void Init() = 0;
    virtual ITweenHandle& GetHandle() = 0;
    virtual void Run_Internal() = 0;

    void Awake() override { Init(); }
    void OnEnable() override { RunBehaviour(_enableBehaviour); }
    void OnDisable() override { RunBehaviour(_disableBehaviour); }

    // Subscribes the runner's callbacks to a tween it has just built; they are skipped once the
    // runner is destroyed.
    void Subscribe(ITween& tween);
    void RaisePauseChanged(ITween& tween);
    void RaisePlayed(ITween* tween);

    bool _isInitialized = false;

private:
    void RunBehaviour(AutoBehaviour behaviour);

    UpdateType _updateType = UpdateType::Frame;
    Blackboard _blackboard;
    AutoBehaviour _enableBehaviour = AutoBehaviour::None;
    AutoBehaviour _disableBehaviour = AutoBehaviour::Stop | AutoBehaviour::Reset;
    AutoBehaviour _onRun = AutoBehaviour::Play;
    TweenEventList _playCallback;
    TweenEventList _startCallback;
    TweenEventList _completeCallback;
    TweenEventList _pauseChangedCallback;
    TweenEventList _updateCallback;
    engine::Delegate<void()> _onCompleteInternal;
};

} // namespace korvane::Tweening
