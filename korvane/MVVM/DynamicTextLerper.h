#pragma once
// Smooths the number one block of a dynamic text shows: counts `Current` from the shown value to a
// new target over the shared settings' smoothing time, and reports a change only when it would be
// visible at the block's decimals, so the text is not rebuilt for steps nobody can see.
#include "korvane/MVVM/LerpSettings.h"

namespace korvane::MVVM {

class DynamicTextLerper {
public:
    // `settings` is shared with the owner (the applicator) and must outlive the lerper. Without
    // `smooth` every new target shows at once.
    DynamicTextLerper(const LerpSettings& settings, int maxDigitsAfterPoint, bool smooth);

    double Current() const { return _current; }
    int MaxDigitsAfterPoint() const { return _maxDigitsAfterPoint; }
    double TargetValue() const { return _target; }
    // Starts a new smoothing from the shown value; with smoothing off or no smoothing time the
    // value shows at once.
    void SetTargetValue(double value);
    // Shows the target now and ends the smoothing.
    void Finish();

    // Advances by `delta` seconds (the caller picks real or game time). True when `Current`
    // changed: by more than one unit of the last shown decimal, or at the end of the smoothing,
    // which always lands on the curve's end (the target itself for a curve that ends at 1).
    bool Advance(float delta);

private:
    float Duration() const { return _smooth ? _settings->smoothTime : 0.0f; }

    double _start = 0;
    double _target = 0;
    float _elapsedTime = 0;
    const LerpSettings* _settings;
    bool _smooth;
    double _current = 0;
    int _maxDigitsAfterPoint;
    float _visibleStep; // 0.1^digits in single precision: the smallest change the text shows
};

} // namespace korvane::MVVM
