#pragma once
// Base of the controls the pointer operates (buttons, sliders): an interactable flag that the
// groups above can turn off too, and a colour tint of the target graphic for the normal, pressed
// and disabled states. A control that is not interactable still catches the pointer (what lies
// beneath gets nothing) but does not react.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/canvas/EventHandlers.h"
#include "engine/ui/canvas/Graphic.h"

namespace engine::ui {

// The tints of a selectable's states.
struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void Reflect(Reflector& r);
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // Content stores these numbers (enumerations are written as numbers): never renumber.
    enum class Transition { None = 0, ColorTint = 1 };

    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;
    // The graphic tinted by the state (defaults to a graphic on the same object).
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }
    Transition transition() const { return _transition; }
    void SetTransition(Transition transition) { _transition = transition; }
    const ColorBlock& colors() const { return _colors; }
    void SetColors(const ColorBlock& colors) { _colors = colors; }
    // Held down by a pointer that pressed it.
    bool isPressed() const { return _pressed; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Reflect(Reflector& r) override;

protected:
    void UpdateTint();

private:
    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    bool _pressed = false;
};

} // namespace engine::ui
