#pragma once
// Fits its object's rectangle to the part of the screen that no notch or rounded corner covers,
// by anchoring it to the safe area's fractions of the screen (its parent is expected to cover the
// whole screen, as a canvas does). Follows changes of the safe area and of the screen size.
//   { "name": "SafeArea", "components": [ { "type": "SafeArea" } ] }
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class SafeArea final : public Component {
public:
    // Anchors the rectangle to the current safe area now.
    void Fit();

    void Awake() override;
    void OnEnable() override { Fit(); }
    void Update() override;

private:
    Rect _fitted;
    Vector2 _screen{0, 0};
};

} // namespace engine::ui
