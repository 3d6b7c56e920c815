/*
 * Tracks whether a control is pressed and may be used, and shows that as a tint on a graphic.
 * Pointer events and setters change the state and refresh the tint at once; a refresh each frame
 * picks up changes in the canvas groups.
 */
#include "engine/ui/canvas/Selectable.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/RectTransform.h"

ENGINE_REGISTER_TYPE(engine::ui::Selectable, engine::Component, "Selectable",
                     "engine.UI.Selectable", "engine");

namespace engine::ui {

void ColorBlock::Reflect(Reflector& r) {
    r.Field("normalColor", normalColor);
    r.Field("pressedColor", pressedColor);
    r.Field("disabledColor", disabledColor);
}

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    // Drops the press, so enabling the control again under a held pointer doesn't bring back the
    // pressed colour.
    if (!interactable) _pressed = false;
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    return _interactable && IsAttached() && CanvasGroup::AllowsInteraction(gameObject());
}

// An assigned graphic wins; otherwise the object's own is looked up on each call, so one added
// later is found.
Graphic* Selectable::targetGraphic() const {
    if (Graphic* graphic = _targetGraphic.Get()) return graphic;
    return IsAttached() ? GetComponent<Graphic>() : nullptr;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    UpdateTint();
}

// Clears the press without asking whether the control is interactable, so one disabled by a group
// during the press doesn't stay pressed.
void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
    UpdateTint();
}

void Selectable::Awake() {
    RectTransform::Of(gameObject());
    UpdateTint();
}

void Selectable::OnDisable() {
    _pressed = false;
    UpdateTint();
}

// The groups above can change at any time, so the disabled tint is checked every frame.
void Selectable::LateUpdate() { UpdateTint(); }

void Selectable::UpdateTint() {
    if (_transition != Transition::ColorTint) return;
    Graphic* graphic = targetGraphic();
    if (!graphic) return;
    // Disabled is tested before pressed, because a group can block the control while _pressed is
    // still set.
    const Color tint = !IsInteractable() ? _colors.disabledColor
                       : _pressed        ? _colors.pressedColor
                                         : _colors.normalColor;
    graphic->SetTintColor(tint);
}

void Selectable::Reflect(Reflector& r) {
    r.Field("interactable", _interactable);
    r.Field("targetGraphic", _targetGraphic);
    r.Field("transition", _transition);
    r.Field("colors", _colors);
}

} // namespace engine::ui
