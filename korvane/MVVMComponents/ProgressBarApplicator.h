#pragma once
// Shows a float property as the fill of a bar (a slider's value or an image's fill amount): the
// value is mapped into 0..1 between `_minValue` and `_maxValue` (constants or properties), the
// shown fill follows it smoothly, and the target graphic can take the fill's colour from a
// gradient. Enabling shows the current value at once; later changes animate.
//   { "type": "ProgressBarApplicator", "_mode": 1, "_image": "#bar/Fill",
//     "_value": { "_property": "models/Level.asset.json#progress" },
//     "_maxValue": { "_mode": 0, "_property": { "_property": "models/Level.asset.json#goal" } } }
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/Slider.h"
#include "korvane/MVVM/DataModelApplicator.h"
#include "korvane/MVVM/Property.h"
#include "korvane/MVVM/ValueProvider.h"
#include "korvane/MVVMComponents/ProgressBarLerper.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvane::MVVM {

class ProgressBarApplicator final : public DataModelApplicator {
public:
    // Content stores these numbers: never renumber.
    enum class Mode : std::int32_t { Slider = 0, ImageFill = 1 };

    // Red when empty, turning green by a fifth of the bar.
    static engine::Gradient DefaultGradient();

    ProgressBarApplicator();

    // The shown fill, 0 to 1.
    float Progress() const { return _lerper.Current(); }
    // Clamps `progress` into 0..1 and shows it at once or makes it the smoothing's target.
    void SetProgress(float progress, bool immediate);

    // The bar's fault as the field and the problem ("_slider", "_minValue._property"), for the
    // scene check; nullopt when it can show its value.
    struct Problem {
        std::string field;
        std::string message;
    };
    std::optional<Problem> FindProblem() const;

    void SetMode(Mode mode) { _mode = mode; }
    void SetSlider(engine::ui::Slider* slider) { _slider = slider; }
    void SetImage(engine::ui::Image* image) { _image = image; }
    Property<float>& Value() { return _value; }
    ValueProvider<float>& MinValue() { return _minValue; }
    ValueProvider<float>& MaxValue() { return _maxValue; }
    void SetLerpColor(bool lerp) { _lerpColor = lerp; }
    void SetTargetGraphic(engine::ui::Graphic* graphic) { _targetGraphic = graphic; }
    engine::Gradient& ColorGradient() { return _gradient; }
    LerpSettings& Smoothing() { return _lerpSettings; }

    void BeforeModelBinded() override;
    MemberReferences GetUsedMembers() override;
    void AfterModelBinded() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    // A provider takes part in subscriptions and binding only when it reads a property.
    static bool ValueProviderValid(ValueProvider<float>& provider);

    void Subscribe();
    void Unsubscribe();
    void OnValueChanged(const float& oldValue, const float& newValue);
    void UpdateTargetValue();
    void ShowFill();

    Mode _mode = Mode::Slider;
    engine::Ref<engine::ui::Slider> _slider;
    engine::Ref<engine::ui::Image> _image;
    Property<float> _value;
    ValueProvider<float> _minValue = ValueProvider<float>(0.0f);
    ValueProvider<float> _maxValue = ValueProvider<float>(1.0f);
    bool _lerpColor = false;
    engine::Ref<engine::ui::Graphic> _targetGraphic;
    engine::Gradient _gradient = DefaultGradient();
    LerpSettings _lerpSettings;
    ProgressBarLerper _lerper;
    // Held so that a model gone first (a clone unloaded with its binder) is skipped when
    // unsubscribing.
    std::vector<engine::Ref<DataModelProperty<float>>> _subscribed;
};

} // namespace korvane::MVVM
