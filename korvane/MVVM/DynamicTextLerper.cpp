/*
 * Counts a shown number towards its target along an easing curve. SetTargetValue restarts from the
 * shown value, and Advance moves it until the elapsed time reaches the smoothing time; further
 * calls then report no change.
 */
#include "korvane/MVVM/DynamicTextLerper.h"

#include <algorithm>
#include <cmath>

namespace korvane::MVVM {

DynamicTextLerper::DynamicTextLerper(const LerpSettings& settings, int maxDigitsAfterPoint,
                                     bool smooth)
    : _settings(&settings), _smooth(smooth), _maxDigitsAfterPoint(maxDigitsAfterPoint),
      _visibleStep(static_cast<float>(std::pow(static_cast<double>(0.1f), maxDigitsAfterPoint))) {}

void DynamicTextLerper::SetTargetValue(double value) {
    _start = _current;
    _target = value;
    _elapsedTime = 0;
    Advance(0);
    if (!_smooth || _settings->smoothTime <= 0) _current = value;
}

void DynamicTextLerper::Finish() {
    _current = _target;
    _elapsedTime = Duration();
}

bool DynamicTextLerper::Advance(float delta) {
    const float duration = Duration();
    if (_elapsedTime >= duration) return false;
    _elapsedTime += delta;
    const float smoothTime = _settings->smoothTime;
    const float t =
        _smooth && smoothTime > 0 ? std::clamp(_elapsedTime / smoothTime, 0.0f, 1.0f) : 0.0f;
    const float eased = std::clamp(_settings->smoothEase.Evaluate(t), 0.0f, 1.0f);
    // A curve that ends at 1 ends on the target itself, not on start + (target - start).
    const double candidate =
        eased == 1.0f ? _target : _start + (_target - _start) * static_cast<double>(eased);
    // The candidate is compared with the shown value, so small steps add up until they count. From
    // 0 to 8 in 1 second, linear, without decimals and with a delta of 0.125, the candidate 1 does
    // not exceed the step of 1, but 2 does.
    if (std::fabs(candidate - _current) > static_cast<double>(_visibleStep) ||
        _elapsedTime >= duration) {
        _current = candidate;
        return true;
    }
    return false;
}

} // namespace korvane::MVVM
