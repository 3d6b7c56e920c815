/*
 * Drives a bar from bound properties: a change in the value or in a bound limit makes
 * UpdateTargetValue compute a fill, the lerper takes it as its target, and the lerper's Changed
 * event calls ShowFill, which writes to the widget. Update feeds the lerper frame time. Listeners
 * are attached while the bar is active and enabled and are dropped by OnDisable and before
 * binding, with _subscribed recording what to detach. FindProblem checks the setup without
 * changing it.
 */
#include "korvane/MVVMComponents/ProgressBarApplicator.h"

#include "engine/core/Exception.h"
#include "engine/loop/Time.h"
#include "engine/reflect/MathReflection.h"
#include "korvane/KorvaneRegistration.h"
#include "korvane/MVVM/BindingUtil.h"

#include <algorithm>

namespace korvane::MVVM {

engine::Gradient ProgressBarApplicator::DefaultGradient() {
    const engine::Color red(1, 0, 0, 1);
    const engine::Color green(0, 1, 0, 1);
    return engine::Gradient({{red, 0.0f}, {green, 0.2f}, {green, 1.0f}}, {{1, 0.0f}, {1, 1.0f}});
}

// The lerper keeps a pointer to _lerpSettings, so edits made through Smoothing() or Reflect reach
// it without being passed on.
ProgressBarApplicator::ProgressBarApplicator() : _lerper(_lerpSettings) {
    _lerper.Changed().Add(engine::Bind(this, &ProgressBarApplicator::ShowFill));
}

void ProgressBarApplicator::SetProgress(float progress, bool immediate) {
    progress = std::clamp(progress, 0.0f, 1.0f);
    if (immediate)
        _lerper.SetValueImmediate(progress);
    else
        _lerper.SetTargetValue(progress);
}

// Stops at the first fault, so one problem is reported at a time. The limits are checked only in
// property mode, since a constant needs no reference.
std::optional<ProgressBarApplicator::Problem> ProgressBarApplicator::FindProblem() const {
    switch (_mode) {
    case Mode::Slider:
        if (!_slider) return Problem{"_slider", "the Slider mode needs the Slider it fills"};
        break;
    case Mode::ImageFill:
        if (!_image) return Problem{"_image", "the ImageFill mode needs the Image it fills"};
        break;
    // The mode is stored as a plain number, so a value outside the enum can arrive here; ShowFill
    // throws for the same case.
    default:
        return Problem{"_mode", "the mode is " + std::to_string(static_cast<std::int32_t>(_mode)) +
                                    "; 0 (Slider) and 1 (ImageFill) are possible"};
    }
    if (!_value.Reference())
        return Problem{"_value", "a bar needs the float property it shows (none set, or one of "
                                 "the wrong kind, which is logged above)"};
    const std::pair<const char*, const ValueProvider<float>*> providers[] = {
        {"_minValue", &_minValue}, {"_maxValue", &_maxValue}};
    for (const auto& [field, provider] : providers)
        if (provider->InPropertyMode() &&
            !const_cast<ValueProvider<float>*>(provider)->PropertyReference().Reference())
            return Problem{std::string(field) + "._property",
                           "a value read from a property needs a float property (none set, or "
                           "one of the wrong kind, which is logged above); or make it a constant "
                           "(\"_mode\": 1)"};
    if (_lerpColor && !_targetGraphic)
        return Problem{"_targetGraphic", "_lerpColor needs the graphic it colours"};
    return std::nullopt;
}

bool ProgressBarApplicator::ValueProviderValid(ValueProvider<float>& provider) {
    return provider.InPropertyMode() && provider.PropertyReference().Reference();
}

// Detaches from the properties held so far, because the references may name others once binding is
// done; AfterModelBinded attaches to those.
void ProgressBarApplicator::BeforeModelBinded() { Unsubscribe(); }

MemberReferences ProgressBarApplicator::GetUsedMembers() {
    MemberReferences references;
    if (_value.Reference()) BindingUtil::Append(references, "_value", _value);
    if (ValueProviderValid(_minValue)) BindingUtil::Append(references, "_minValue", _minValue);
    if (ValueProviderValid(_maxValue)) BindingUtil::Append(references, "_maxValue", _maxValue);
    return references;
}

void ProgressBarApplicator::AfterModelBinded() {
    // Binding reaches inactive and disabled bars too; they subscribe when enabled.
    if (!isActiveAndEnabled()) return;
    Subscribe();
    UpdateTargetValue();
}

void ProgressBarApplicator::OnEnable() {
    DataModelApplicator::OnEnable();
    Subscribe();
    UpdateTargetValue();
    // UpdateTargetValue has just begun a smoothing towards the current fill, and this ends it at
    // once. Without a value property the last target is shown.
    SetProgress(_lerper.TargetValue(), true);
}

void ProgressBarApplicator::OnDisable() {
    DataModelApplicator::OnDisable();
    Unsubscribe();
}

void ProgressBarApplicator::Update() {
    _lerper.Advance(_lerpSettings.ignoreTimescale ? engine::Time::unscaledDeltaTime()
                                                  : engine::Time::deltaTime());
}

void ProgressBarApplicator::Subscribe() {
    // Enabling and binding both subscribe, and a second listener on the same property would run
    // the update twice per change.
    Unsubscribe();
    auto add = [this](DataModelProperty<float>* property) {
        if (!property) return;
        property->ValueChanged().Add(engine::Bind(this, &ProgressBarApplicator::OnValueChanged));
        _subscribed.emplace_back(property);
    };
    if (_value.Reference()) add(&_value.Typed());
    if (ValueProviderValid(_minValue)) add(&_minValue.TypedProperty().Typed());
    if (ValueProviderValid(_maxValue)) add(&_maxValue.TypedProperty().Typed());
}

void ProgressBarApplicator::Unsubscribe() {
    for (const auto& property : _subscribed)
        if (DataModelProperty<float>* alive = property.Get())
            alive->ValueChanged().Remove(
                engine::Bind(this, &ProgressBarApplicator::OnValueChanged));
    _subscribed.clear();
}

void ProgressBarApplicator::OnValueChanged(const float&, const float&) { UpdateTargetValue(); }

void ProgressBarApplicator::UpdateTargetValue() {
    if (!_value.Reference()) return;
    const float min = _minValue.Value();
    const float max = _maxValue.Value();
    const float value = _value.Value();
    float fill = 0;
    // Equal limits would divide by zero, so the bar stays empty. With limits 10 and 30 a value of
    // 15 gives 5 / 20 = 0.25; with limits 30 and 10 a value of 25 gives -5 / -20 = 0.25, so a
    // reversed range works too.
    if (min != max) {
        fill = (value - min) / (max - min);
        // Negative (and not-a-number) fills show an empty bar.
        fill = fill > 0 ? std::min(fill, 1.0f) : 0.0f;
    }
    _lerper.SetTargetValue(fill);
}

void ProgressBarApplicator::ShowFill() {
    const float fill = _lerper.Current();
    switch (_mode) {
    case Mode::Slider:
        if (engine::ui::Slider* slider = _slider.Get()) {
            // The fill is already a fraction, so the slider's own range is set to 0..1 on each
            // call, replacing whatever was authored.
            slider->SetMinValue(0);
            slider->SetMaxValue(1);
            slider->SetValue(fill);
        }
        break;
    case Mode::ImageFill:
        if (engine::ui::Image* image = _image.Get()) image->SetFillAmount(fill);
        break;
    default:
        throw engine::ArgumentOutOfRangeException(
            "ProgressBarApplicator mode " + std::to_string(static_cast<std::int32_t>(_mode)) +
                " is neither Slider (0) nor ImageFill (1)",
            "_mode");
    }
    // With the default gradient a fill of 0.1 lies halfway between the red key at 0 and the green
    // one at 0.2.
    if (_lerpColor)
        if (engine::ui::Graphic* graphic = _targetGraphic.Get())
            graphic->SetColor(_gradient.Evaluate(fill));
}

void ProgressBarApplicator::Reflect(engine::Reflector& r) {
    r.Field("_mode", _mode);
    r.Field("_slider", _slider);
    r.Field("_image", _image);
    r.Field("_value", _value);
    r.Field("_minValue", _minValue);
    r.Field("_maxValue", _maxValue);
    r.Field("_lerpColor", _lerpColor);
    r.Field("_targetGraphic", _targetGraphic);
    r.Field("_gradient", _gradient);
    r.Field("_lerpSettings", _lerpSettings);
}

} // namespace korvane::MVVM

KORVANE_REGISTER_TYPE(korvane::MVVM::ProgressBarApplicator, korvane::MVVM::DataModelApplicator,
                      MVVM);
