/*
 * Turns the screen's safe area into anchors on the object's RectTransform, fitting on enable and
 * again when an update sees different values.
 */
#include "engine/ui/canvas/SafeArea.h"

#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"

ENGINE_REGISTER_TYPE(engine::ui::SafeArea, engine::Component, "SafeArea", "engine.UI.SafeArea",
                     "engine");

namespace engine::ui {

void SafeArea::Awake() { RectTransform::Of(gameObject()); }

void SafeArea::Fit() {
    _fitted = Screen::safeArea();
    _screen = Vector2(float(Screen::width()), float(Screen::height()));
    RectTransform& rect = RectTransform::Of(gameObject());
    // On a screen 2000 high, a safe area from y 100 to 1900 gives anchors 0.05 and 0.95.
    const Vector2 low = _fitted.min() / _screen, high = _fitted.max() / _screen;
    rect.SetAnchorMin({Mathf::Clamp01(low.x), Mathf::Clamp01(low.y)});
    rect.SetAnchorMax({Mathf::Clamp01(high.x), Mathf::Clamp01(high.y)});
    // With no size delta or offset, the rectangle matches the anchors' span exactly.
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
}

void SafeArea::Update() {
    if (Screen::safeArea() != _fitted ||
        Vector2(float(Screen::width()), float(Screen::height())) != _screen)
        Fit();
}

} // namespace engine::ui
