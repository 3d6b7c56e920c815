/*
 * Gives drawable components their shared part: the colour, the nearest canvas, and membership of
 * the canvas system's registry for as long as they are enabled.
 */
#include "engine/ui/canvas/Graphic.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasSystem.h"
#include "engine/ui/canvas/RectTransform.h"

ENGINE_REGISTER_TYPE(engine::ui::Graphic, engine::Component, "Graphic", "engine.UI.Graphic",
                     "engine");

namespace engine::ui {

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

Color Graphic::DrawnColor(float alpha) const {
    // The alphas multiply: colour 1, tint 0.5 and groups 0.5 draw at 0.25.
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a * alpha};
}

void Graphic::Awake() { RectTransform::Of(gameObject()); }

void Graphic::OnEnable() {
    CanvasSystem::Current().Add(*this);
    OnGraphicEnable();
}

void Graphic::OnDisable() {
    // Uses CurrentOrNull, since Current would throw if the run is already gone.
    if (CanvasSystem* system = CanvasSystem::CurrentOrNull()) system->Remove(*this);
    OnGraphicDisable();
}

void Graphic::Reflect(Reflector& r) {
    // The tint is left out, as it is runtime state and not authored content.
    r.Field("color", _color);
    r.Field("raycastTarget", _raycastTarget);
}

} // namespace engine::ui
