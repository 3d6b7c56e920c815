#pragma once
// The serialisable choice of an easing function: a preset of the Easing table by index, or a
// designer-drawn curve evaluated at the progress.
#include "engine/math/AnimationCurve.h"
#include "engine/reflect/Reflector.h"
#include "korvane/Tweening/Easing.h"

#include <cstdint>

namespace korvane::Tweening {

enum class EaseType : std::int32_t { Curve = 0, Presets = 1 };

class EaseAggregator {
public:
    // Preset 0 (linear) with a linear curve.
    EaseAggregator();
    EaseAggregator(engine::AnimationCurve curve);
    explicit EaseAggregator(int presetIndex);
    // A function that is not a preset gives index 0, so it eases linearly.
    EaseAggregator(const TweenDelegates::Ease& ease);
    EaseAggregator(Easing::EaseFunction ease);

    static EaseAggregator Linear() { return EaseAggregator(); }

    // The function to ease with. Throws ArgumentOutOfRangeException for a preset index outside
    // the table.
    TweenDelegates::Ease func() const;
    operator TweenDelegates::Ease() const { return func(); }
    // The preset as a plain function, or nullptr for a curve.
    Easing::EaseFunction PresetFunction() const;

    int _funcPresetIndex = 0;
    engine::AnimationCurve _curve;
    EaseType _easeType = EaseType::Presets;

    void Reflect(engine::Reflector& r);
};

} // namespace korvane::Tweening
