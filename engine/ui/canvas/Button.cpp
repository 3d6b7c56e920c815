/*
 * Turns a pointer click, or a call to the registered Press method, into one run of the click list.
 */
#include "engine/ui/canvas/Button.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::ui::Button, engine::ui::Selectable, "Button", "engine.UI.Button",
                     "engine");
ENGINE_REGISTER_METHOD(engine::ui::Button, Press);

namespace engine::ui {

void Button::Press() {
    // Checked here, not in OnPointerClick, so direct calls obey the same rule.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    _onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r.Field("onClick", _onClick);
}

} // namespace engine::ui
