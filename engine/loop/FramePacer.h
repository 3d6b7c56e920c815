#pragma once
// Holds a windowed run to its target frame rate: before a frame starts it waits until the frame
// is due. A frame is due one period after the previous one was, so the rate holds on average even
// when single frames start a little late; a frame that starts more than a whole period late
// starts the schedule afresh instead of running the missed frames back to back. It waits only
// while enabled (the player enables it for a window run without a fixed frame time or a
// screenshot; headless runs and tests go as fast as they can) and a target rate is set.
#include <chrono>
#include <optional>

namespace engine {

// The time the pacer reads and waits on. Tests hand in one whose time moves only when it is
// slept or yielded on, so pacing is checked without waiting for real time.
class PacingClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;

    virtual ~PacingClock() = default;
    virtual TimePoint Now() = 0;
    // May wake late by about the operating system's timer resolution.
    virtual void SleepFor(Duration duration) = 0;
    // Gives the processor up for a moment: the last stretch of a wait.
    virtual void Yield() = 0;

    // The steady clock with the thread's own sleep and yield.
    static PacingClock& Real();
};

class FramePacer {
public:
    using TimePoint = PacingClock::TimePoint;
    using Duration = PacingClock::Duration;

    // A wait sleeps until this long before the frame is due and yields for the rest, since a
    // sleep wakes late by up to about this much.
    static constexpr std::chrono::microseconds kYieldMargin{1000};

    explicit FramePacer(PacingClock& clock = PacingClock::Real()) : _clock(&clock) {}

    // Frames a second. -1 (the default), 0 and every other value below 1 mean uncapped.
    int targetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    void SetClock(PacingClock& clock) { _clock = &clock; }

    // When the frame about to start at `now` is due (at or before now: it may start at once);
    // the schedule then counts from that time. Uncapped, every frame is due at once.
    TimePoint NextFrameDue(TimePoint now);
    // Returns when the next frame is due: at once while disabled or uncapped.
    void WaitForNextFrame();

private:
    void WaitUntil(TimePoint due);

    PacingClock* _clock;
    int _targetFrameRate = -1;
    bool _enabled = false;
    std::optional<TimePoint> _lastDue;
};

} // namespace engine
