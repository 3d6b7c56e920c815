/*
 * Turns a stored easing choice, a preset index or a curve, into a callable function. The
 * constructors store an index without checking it; func and PresetFunction look it up through
 * Easing::Preset when asked, so a bad index throws there.
 */
#include "korvane/Tweening/EaseAggregator.h"

#include "engine/reflect/MathReflection.h"

namespace korvane::Tweening {

namespace {
engine::AnimationCurve LinearCurve() { return engine::AnimationCurve::Linear(0, 0, 1, 1); }
} // namespace

EaseAggregator::EaseAggregator() : _curve(LinearCurve()) {}

EaseAggregator::EaseAggregator(engine::AnimationCurve curve)
    : _funcPresetIndex(0), _curve(std::move(curve)), _easeType(EaseType::Curve) {}

EaseAggregator::EaseAggregator(int presetIndex)
    : _funcPresetIndex(presetIndex), _curve(LinearCurve()), _easeType(EaseType::Presets) {}

// IndexOf gives -1 for a function outside the table, which max turns into 0, the linear preset.
EaseAggregator::EaseAggregator(const TweenDelegates::Ease& ease)
    : _funcPresetIndex(std::max(Easing::IndexOf(ease), 0)), _curve(LinearCurve()) {}

EaseAggregator::EaseAggregator(Easing::EaseFunction ease)
    : _funcPresetIndex(std::max(Easing::IndexOf(ease), 0)), _curve(LinearCurve()) {}

TweenDelegates::Ease EaseAggregator::func() const {
    // The lambda holds its own copy of the curve, so the result may outlive this object and
    // ignores later edits.
    if (_easeType == EaseType::Curve)
        return TweenDelegates::Ease(
            [curve = _curve](float input) { return curve.Evaluate(input); });
    return TweenDelegates::Ease(Easing::Preset(_funcPresetIndex));
}

Easing::EaseFunction EaseAggregator::PresetFunction() const {
    return _easeType == EaseType::Presets ? Easing::Preset(_funcPresetIndex) : nullptr;
}

void EaseAggregator::Reflect(engine::Reflector& r) {
    r.Field("_funcPresetIndex", _funcPresetIndex);
    r.Field("_curve", _curve);
    r.Field("_easeType", _easeType);
}

} // namespace korvane::Tweening
