#pragma once
// The time of one run: frame time scaled and unscaled, the fixed step and its accumulator, game
// time since start and the frame count. The frame loop advances it; everyone else reads it
// through Time. Times are kept in double so that long runs and 1/60 steps do not drift.
#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
public:
    Clock();

    // Game-time seconds of the last frame (the fixed step inside a fixed step).
    double deltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    double unscaledDeltaTime() const {
        return _inFixedStep ? fixedUnscaledDeltaTime() : _unscaledDeltaTime;
    }
    double fixedDeltaTime() const { return _fixedDeltaTime; }
    // Real seconds one fixed step stands for at the current time scale.
    double fixedUnscaledDeltaTime() const;
    // Game time at the start of this frame (of this fixed step inside a fixed step).
    double time() const { return _inFixedStep ? _fixedTime : _time; }
    // Game time at the start of this frame, even inside a fixed step: what waits measure against.
    double frameTime() const { return _time; }
    double unscaledTime() const { return _unscaledTime; }
    double fixedTime() const { return _fixedTime; }
    double timeScale() const { return _timeScale; }
    double maximumDeltaTime() const { return _maximumDeltaTime; }
    std::uint64_t frameCount() const { return _frameCount; }
    // Fixed steps run since the start; a routine waiting for a fixed step compares against it.
    std::uint64_t fixedStepCount() const { return _fixedStepCount; }
    bool inFixedTimeStep() const { return _inFixedStep; }
    // Wall-clock seconds since the clock was made; in deterministic runs the unscaled game time,
    // so that nothing a test observes depends on the machine's speed.
    double realtimeSinceStartup() const;

    void SetFixedDeltaTime(double seconds);
    void SetTimeScale(double scale);
    void SetMaximumDeltaTime(double seconds);
    void SetDeterministic(bool deterministic) { _deterministic = deterministic; }
    bool Deterministic() const { return _deterministic; }

    // Frame loop only: starts a frame of `unscaledSeconds` (clamped to the maximum delta).
    void BeginFrame(double unscaledSeconds);
    // Frame loop only: enters the next fixed step if scaled time has reached it.
    bool BeginFixedStep();
    void EndFixedSteps() { _inFixedStep = false; }
    // Wall-clock seconds since the previous call (the first call: since the clock was made).
    double TakeWallDelta();

private:
    using SteadyClock = std::chrono::steady_clock;

    double _fixedDeltaTime = 0.02;
    double _maximumDeltaTime = 1.0 / 3.0;
    double _timeScale = 1.0;
    double _deltaTime = 0;
    double _unscaledDeltaTime = 0;
    double _time = 0;
    double _unscaledTime = 0;
    double _fixedTime = 0;
    std::uint64_t _frameCount = 0;
    std::uint64_t _fixedStepCount = 0;
    bool _inFixedStep = false;
    bool _deterministic = false;
    SteadyClock::time_point _start;
    SteadyClock::time_point _lastWall;
};

} // namespace engine
