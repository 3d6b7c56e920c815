/*
 * Picks the canvas scale from the mode, the fixed factor or a blend of the width and height
 * ratios, and falls back to 1 where the numbers give no usable scale.
 */
#include "engine/ui/canvas/CanvasScaler.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

#include <cmath>

ENGINE_REGISTER_TYPE(engine::ui::CanvasScaler, engine::Component, "CanvasScaler",
                     "engine.UI.CanvasScaler", "engine");

namespace engine::ui {

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
    float scale = _scaleFactor;
    if (_uiScaleMode == ScaleMode::ScaleWithScreenSize) {
        if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0 || screenSize.x <= 0 ||
            screenSize.y <= 0)
            return 1;
        // On 2160 × 960 against 1080 × 1920 the logs are 1 and -1, so a match of 0.5 blends to 0
        // and a scale of 1; averaging the plain ratios 2 and 0.5 would give 1.25.
        const float logWidth = std::log2(screenSize.x / _referenceResolution.x);
        const float logHeight = std::log2(screenSize.y / _referenceResolution.y);
        scale = std::exp2(
            Mathf::LerpUnclamped(logWidth, logHeight, Mathf::Clamp01(_matchWidthOrHeight)));
    }
    // A zero or negative scale would divide the canvas size by nothing.
    return std::isfinite(scale) && scale > 0 ? scale : 1.0f;
}

void CanvasScaler::Reflect(Reflector& r) {
    r.Field("uiScaleMode", _uiScaleMode);
    r.Field("referenceResolution", _referenceResolution);
    r.Field("matchWidthOrHeight", _matchWidthOrHeight);
    r.Field("scaleFactor", _scaleFactor);
}

} // namespace engine::ui
