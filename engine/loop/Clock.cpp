/*
 * Keeps scaled, unscaled and fixed time for the frame loop. BeginFrame advances time once per
 * frame, then BeginFixedStep is called until it returns false, letting fixed time catch up.
 */
#include "engine/loop/Clock.h"

#include "engine/core/Exception.h"

#include <algorithm>

namespace engine {

namespace {
// Steps of 1/60 s summed in double stay within this of the exact value for years of play; a step
// that lands on the frame boundary must still run.
constexpr double kStepTolerance = 1e-9;
} // namespace

Clock::Clock() : _start(SteadyClock::now()), _lastWall(_start) {}

double Clock::fixedUnscaledDeltaTime() const {
    // The real time between steps: at scale 0.5 a step of 0.02 comes every 0.04 seconds. Scale 0
    // would divide by zero, so the plain step is returned.
    return _timeScale > 0 ? _fixedDeltaTime / _timeScale : _fixedDeltaTime;
}

double Clock::realtimeSinceStartup() const {
    if (_deterministic) return _unscaledTime;
    return std::chrono::duration<double>(SteadyClock::now() - _start).count();
}

void Clock::SetFixedDeltaTime(double seconds) {
    // Written as a negation so that NaN is refused too.
    if (!(seconds > 0))
        throw ArgumentOutOfRangeException("The fixed step must be greater than zero.", "seconds");
    _fixedDeltaTime = seconds;
}

void Clock::SetTimeScale(double scale) {
    if (!(scale >= 0))
        throw ArgumentOutOfRangeException("The time scale can't be negative.", "scale");
    _timeScale = scale;
}

void Clock::SetMaximumDeltaTime(double seconds) {
    if (!(seconds > 0))
        throw ArgumentOutOfRangeException("The maximum frame time must be greater than zero.",
                                          "seconds");
    _maximumDeltaTime = seconds;
}

void Clock::BeginFrame(double unscaledSeconds) {
    // A long stall counts as at most the maximum, which also bounds the fixed steps that follow,
    // and a negative delta counts as 0.
    _unscaledDeltaTime = std::clamp(unscaledSeconds, 0.0, _maximumDeltaTime);
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _time += _deltaTime;
    _unscaledTime += _unscaledDeltaTime;
    ++_frameCount;
}

bool Clock::BeginFixedStep() {
    // With a step of 0.02 and time at 0.05, steps run to 0.02 and 0.04. The next would reach 0.06,
    // so the remaining 0.01 carries over to a later frame.
    if (_fixedTime + _fixedDeltaTime > _time + kStepTolerance) {
        _inFixedStep = false;
        return false;
    }
    _fixedTime += _fixedDeltaTime;
    ++_fixedStepCount;
    _inFixedStep = true;
    return true;
}

// Each call restarts the measurement; the first one counts from construction.
double Clock::TakeWallDelta() {
    auto now = SteadyClock::now();
    double seconds = std::chrono::duration<double>(now - _lastWall).count();
    _lastWall = now;
    return seconds;
}

} // namespace engine
