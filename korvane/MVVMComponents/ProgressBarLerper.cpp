/*
 * Eases a fill from where it stands to a target: SetTargetValue starts a run, and Advance moves it
 * on and raises Changed for the listeners.
 */
#include "korvane/MVVMComponents/ProgressBarLerper.h"

#include <algorithm>

namespace korvane::MVVM {

void ProgressBarLerper::SetTargetValue(float value) {
    _start = _current;
    _target = value;
    _elapsedTime = 0;
    Advance(0);
    if (_lerpSettings->smoothTime <= 0) {
        _current = value;
        _changed.Invoke();
    }
}

void ProgressBarLerper::SetValueImmediate(float value) {
    // Raises Changed once by itself, so with the call below listeners run twice for one immediate
    // value.
    SetTargetValue(value);
    _current = value;
    _elapsedTime = _lerpSettings->smoothTime;
    _changed.Invoke();
}

void ProgressBarLerper::Advance(float delta) {
    const float smoothTime = _lerpSettings->smoothTime;
    // Also keeps a zero smoothing time out of the division below. Halfway through, on a straight
    // curve, a run from 0.2 to 1 shows 0.6.
    if (_elapsedTime >= smoothTime) return;
    _elapsedTime += delta;
    const float t = std::clamp(_elapsedTime / smoothTime, 0.0f, 1.0f);
    const float eased = std::clamp(_lerpSettings->smoothEase.Evaluate(t), 0.0f, 1.0f);
    // A curve that ends at 1 ends on the target itself, not on start + (target - start).
    _current = eased == 1.0f ? _target : _start + (_target - _start) * eased;
    _changed.Invoke();
}

} // namespace korvane::MVVM
