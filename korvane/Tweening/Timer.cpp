/*
 * Runs a countdown by making a new tween for each start and passing its update and complete events
 * on to the stored callbacks. Init stores the settings, the member Start turns them into a pushed
 * tween, and the handle to that tween decides whether the timer counts as running. The static
 * Start does both on a pooled timer, whose wrapped end callback returns it to the pool.
 */
#include "korvane/Tweening/Timer.h"

#include "engine/core/Exception.h"
#include "korvane/Tweening/TweenPool.h"

#include <vector>

namespace korvane::Tweening {

namespace {

// Every timer the shared pool made, and the ones free for the next Timer::Start.
struct TimerPool {
    std::vector<std::unique_ptr<Timer>> all;
    std::vector<Timer*> free;
};

TimerPool& SharedPool() {
    // The tween pool is made first so that it is destroyed last: the pooled timers' handles
    // still look at their tweens when the program ends.
    static TimerPool pool = (TweenPool<Tween>::Instance(), TimerPool{});
    return pool;
}

// An empty callback becomes one that does nothing, so the calls need no test.
Timer::TimerEndCallback OrNothing(Timer::TimerEndCallback callback) {
    return callback ? std::move(callback) : Timer::TimerEndCallback([](Timer&) {});
}
Timer::TimerTickCallback OrNothing(Timer::TimerTickCallback callback) {
    return callback ? std::move(callback) : Timer::TimerTickCallback([](Timer&, float) {});
}

} // namespace

std::unique_ptr<Timer> Timer::Create(float duration, TimerEndCallback onTimerEnded,
                                     TimerTickCallback onTimerTick, UpdateType updateType,
                                     bool ignoreTimescale) {
    auto timer = std::make_unique<Timer>();
    timer->Init(duration, updateType, OrNothing(std::move(onTimerEnded)),
                OrNothing(std::move(onTimerTick)), ignoreTimescale);
    return timer;
}

Timer& Timer::Start(float duration, TimerEndCallback onTimerEnded, TimerTickCallback onTimerTick,
                    UpdateType updateType, bool ignoreTimescale) {
    TimerPool& pool = SharedPool();
    Timer* timer;
    if (!pool.free.empty()) {
        timer = pool.free.back();
        pool.free.pop_back();
    } else {
        timer = pool.all.emplace_back(std::make_unique<Timer>()).get();
    }
    TimerEndCallback userEnd = OrNothing(std::move(onTimerEnded));
    // The user's callback runs before the timer is free again, so a Timer::Start made inside it
    // gets a different timer.
    TimerEndCallback endThenReturn([userEnd](Timer& ended) {
        userEnd(ended);
        SharedPool().free.push_back(&ended);
    });
    timer->Init(duration, updateType, std::move(endThenReturn), OrNothing(std::move(onTimerTick)),
                ignoreTimescale);
    timer->Start();
    return *timer;
}

int Timer::PooledCount() { return static_cast<int>(SharedPool().free.size()); }

Timer::~Timer() { _tweenHandle.StopIfAlive(false); }

Timer& Timer::Init(float duration, UpdateType updateType, TimerEndCallback onTimerEnded,
                   TimerTickCallback onTimerTick, bool ignoreTimescale) {
    _duration = duration;
    _updateType = updateType;
    _onEnd = OrNothing(std::move(onTimerEnded));
    _onTick = OrNothing(std::move(onTimerTick));
    _ignoreTimescale = ignoreTimescale;
    _tweenHandle = TweenHandle::Empty();
    return *this;
}

bool Timer::IsRunning() const {
    // A paused tween is not stopped, so its timer still counts as running.
    const Tween* tween = _tweenHandle.GetValue();
    return tween && !tween->Stopped();
}

bool Timer::Start() {
    if (IsRunning()) return false;
    _tweenHandle = Tween::Create(_duration);
    _tweenHandle.SetIgnoreTimescale(_ignoreTimescale)
        .AddOnUpdate([this](Tween& tween) {
            // Set before the tick, so a callback reading ElapsedTime sees the value it was passed.
            // With duration 1, a step from 0.95 by 0.1 ticks with 1.05, then the end callback
            // follows.
            _elapsedTime = tween.Time();
            _onTick(*this, _elapsedTime);
        })
        .AddOnComplete([this] { _onEnd(*this); });
    _tweenHandle.Push(_updateType);
    return true;
}

bool Timer::Stop() {
    if (!IsRunning()) return false;
    _tweenHandle.GetValue()->Stop(false);
    return true;
}

bool Timer::Restart() {
    // Two separate calls, so an idle timer is started too, though the result is then false.
    const bool stopped = Stop();
    const bool started = Start();
    return stopped && started;
}

void Timer::SetDuration(float duration) {
    if (IsRunning())
        throw engine::InvalidOperationException("Can't set timer duration while it running");
    // The tween takes its duration when it is created, so this value counts from the next Start.
    _duration = duration;
}

} // namespace korvane::Tweening
