/*
 * Converts the safe area from pixels to fractions of the screen and stores them as the target's
 * anchors, once on Awake and again on each call of Fit.
 */
#include "korvane/Components/SafeAreaFitter.h"

#include "engine/input/Screen.h"
#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "korvane/KorvaneRegistration.h"

namespace korvane::Components {

void SafeAreaFitter::Awake() { Fit(); }

void SafeAreaFitter::Fit() {
    const engine::Rect area = engine::Screen::safeArea();
    const engine::Vector2 screen{float(engine::Screen::width()), float(engine::Screen::height())};
    engine::ui::RectTransform& target = Target();
    // The division is per axis. On a 1000 by 2000 screen with a safe area from (0, 100) to (1000,
    // 1900), the anchors become (0, 0.05) and (1, 0.95).
    target.SetAnchorMin(area.min() / screen);
    target.SetAnchorMax(area.max() / screen);
}

engine::ui::RectTransform& SafeAreaFitter::Target() {
    // The own rectangle is made when missing: the fitter needs one to work on.
    return m_target ? *m_target : engine::ui::RectTransform::Of(gameObject());
}

void SafeAreaFitter::Reflect(engine::Reflector& r) { r.Field("m_target", m_target); }

} // namespace korvane::Components

KORVANE_REGISTER_TYPE(korvane::Components::SafeAreaFitter, engine::Component, Components);
ENGINE_REGISTER_METHOD(korvane::Components::SafeAreaFitter, Fit);
