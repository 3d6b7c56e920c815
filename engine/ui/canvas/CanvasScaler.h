#pragma once
// How big a canvas unit is on the screen. ScaleWithScreenSize (the default) scales a layout made
// for referenceResolution (portrait 1080 × 1920) to the screen, blending between fitting the
// width (matchWidthOrHeight 0) and fitting the height (1) in logarithmic space, so the two screen
// axes are treated alike. The default 0.5 keeps both axes of a phone or a tablet within reach of
// the reference layout; ConstantPixelSize uses scaleFactor as it stands.
//   { "type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5 }
#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class CanvasScaler final : public Component {
public:
    // Content stores these numbers (enumerations are written as numbers): never renumber.
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    ScaleMode uiScaleMode() const { return _uiScaleMode; }
    void SetUiScaleMode(ScaleMode mode) { _uiScaleMode = mode; }
    Vector2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { _referenceResolution = resolution; }
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }
    // Screen pixels per canvas unit in ConstantPixelSize mode.
    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor) { _scaleFactor = factor; }

    // Screen pixels per canvas unit on a screen of that size (1 for a degenerate setting).
    float ScaleFor(Vector2 screenSize) const;

    void Reflect(Reflector& r) override;

private:
    ScaleMode _uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 _referenceResolution{1080, 1920};
    float _matchWidthOrHeight = 0.5f;
    float _scaleFactor = 1;
};

} // namespace engine::ui
