#pragma once
// Counts a duration down on the tween engines with a module-less tween, reporting every step
// (onTick, with the elapsed seconds, not clamped to the duration) and the end (onEnd). Own one
// (Create, then Start / Stop / Restart) or fire one from the shared pool with Timer::Start.
#include "engine/core/Delegate.h"
#include "korvane/Tweening/TweenHandle.h"
#include "korvane/Tweening/UpdateType.h"

#include <memory>

namespace korvane::Tweening {

class Timer {
public:
    using TimerEndCallback = engine::Delegate<void(Timer& timer)>;
    using TimerTickCallback = engine::Delegate<void(Timer& timer, float elapsedTime)>;

    // A new timer, not started; a missing callback does nothing.
    static std::unique_ptr<Timer> Create(float duration, TimerEndCallback onTimerEnded,
                                         TimerTickCallback onTimerTick = {},
                                         UpdateType updateType = UpdateType::Frame,
                                         bool ignoreTimescale = false);
    // Fire and forget: a timer from the shared pool that goes back to it when it ends (a timer
    // stopped before its end stays out of the pool). The reference is valid until it ends.
    static Timer& Start(float duration, TimerEndCallback onTimerEnded,
                        TimerTickCallback onTimerTick = {},
                        UpdateType updateType = UpdateType::Frame, bool ignoreTimescale = false);
    // Timers waiting in the shared pool.
    static int PooledCount();

    Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    // Stops a running timer without its end callback: the callbacks refer to this object.
    ~Timer();

    Timer& Init(float duration, UpdateType updateType, TimerEndCallback onTimerEnded,
                TimerTickCallback onTimerTick, bool ignoreTimescale);

    // False when already running. The first tick (0) arrives inside this call.
    bool Start();
    // False when not running; the end callback is not called.
    bool Stop();
    // Stop, then Start; true only when the timer was running.
    bool Restart();

    bool IsRunning() const;
    float Duration() const { return _duration; }
    // Throws InvalidOperationException while running.
    void SetDuration(float duration);
    // The running tween's time at its last step.
    float ElapsedTime() const { return _elapsedTime; }

private:
    TimerEndCallback _onEnd;
    TimerTickCallback _onTick;
    float _duration = 0;
    TweenHandle _tweenHandle;
    bool _ignoreTimescale = false;
    UpdateType _updateType = UpdateType::Frame;
    float _elapsedTime = 0;
};

} // namespace korvane::Tweening
