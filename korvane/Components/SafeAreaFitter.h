#pragma once
// Anchors an interface rectangle to the device's safe area (the part of the screen no notch or
// rounded corner covers), so that what it holds stays visible. Fits once when created and again
// whenever Fit() is called (after a rotation, say); a rectangle that should follow every change
// of the screen uses the engine's SafeArea instead.
//   { "type": "SafeAreaFitter", "m_target": "#Canvas/Content" }
#include "engine/ui/canvas/RectTransform.h"

namespace korvane::Components {

class SafeAreaFitter final : public engine::Component {
public:
    // The rectangle to fit; its own object's rectangle when not set.
    engine::Ref<engine::ui::RectTransform> m_target;

    // Sets the target's anchors to the safe area's fractions of the screen.
    void Fit();

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;

private:
    engine::ui::RectTransform& Target();
};

} // namespace korvane::Components
