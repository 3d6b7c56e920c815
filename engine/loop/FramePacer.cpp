/*
 * Works out when a frame is due on a steady schedule and blocks until then. WaitForNextFrame gets
 * the time from NextFrameDue, and WaitUntil sleeps and then yields up to it. _lastDue carries the
 * schedule between frames and is dropped while pacing is disabled or uncapped.
 */
#include "engine/loop/FramePacer.h"

#include <thread>

namespace engine {

namespace {

class SteadyPacingClock final : public PacingClock {
public:
    TimePoint Now() override { return std::chrono::steady_clock::now(); }
    void SleepFor(Duration duration) override { std::this_thread::sleep_for(duration); }
    void Yield() override { std::this_thread::yield(); }
};

} // namespace

PacingClock& PacingClock::Real() {
    static SteadyPacingClock clock;
    return clock;
}

FramePacer::TimePoint FramePacer::NextFrameDue(TimePoint now) {
    if (_targetFrameRate < 1) {
        _lastDue.reset();
        return now;
    }
    const auto period =
        std::chrono::duration_cast<Duration>(std::chrono::duration<double>(1.0 / _targetFrameRate));
    // At 50 frames a second the period is 20 ms. With the last frame due at 100 ms, a frame at 125
    // is due at 120 and starts at once, keeping the schedule; one at 145 is 25 ms behind, so the
    // schedule restarts at 145.
    TimePoint due = _lastDue ? *_lastDue + period : now;
    if (now - due > period) due = now; // too far behind to catch up: start afresh
    _lastDue = due;
    return due;
}

void FramePacer::WaitForNextFrame() {
    if (!_enabled) {
        _lastDue.reset();
        return;
    }
    WaitUntil(NextFrameDue(_clock->Now()));
}

void FramePacer::WaitUntil(TimePoint due) {
    for (TimePoint now = _clock->Now(); now < due; now = _clock->Now()) {
        if (due - now > kYieldMargin)
            _clock->SleepFor(due - now - kYieldMargin);
        else
            _clock->Yield();
    }
}

} // namespace engine
