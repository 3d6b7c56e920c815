#pragma once
// Moves a bar's shown fill towards its target over the shared settings' smoothing time along
// their ease curve, raising Changed on every step it takes, so the bar redraws only while it
// moves.
#include "engine/core/Event.h"
#include "korvane/MVVM/LerpSettings.h"

namespace korvane::MVVM {

class ProgressBarLerper {
public:
    // `settings` is the applicator's and must outlive the lerper.
    explicit ProgressBarLerper(const LerpSettings& settings) : _lerpSettings(&settings) {}

    float Current() const { return _current; }
    float TargetValue() const { return _target; }
    // Starts a new smoothing from the shown fill; without a smoothing time the fill jumps.
    void SetTargetValue(float value);
    // Shows the value now and ends the smoothing.
    void SetValueImmediate(float value);
    // Advances by `delta` seconds (the caller picks real or game time); raises Changed on every
    // step of the smoothing, including the one that ends it.
    void Advance(float delta);

    engine::Event<void()>& Changed() { return _changed; }

private:
    float _start = 0;
    float _target = 0;
    float _elapsedTime = 0;
    const LerpSettings* _lerpSettings;
    engine::Event<void()> _changed;
    float _current = 0;
};

} // namespace korvane::MVVM
