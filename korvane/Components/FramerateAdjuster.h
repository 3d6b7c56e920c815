#pragma once
// Sets the frame rate the game's window is held to when it is created: a scene that needs a
// steadier or a cheaper pace (30 on a menu, say) carries one. 0 or a negative rate removes the
// cap (Application::SetTargetFrameRate).
//   { "type": "FramerateAdjuster", "targetFramerate": 30 }
#include "engine/scene/Component.h"

namespace korvane::Components {

class FramerateAdjuster final : public engine::Component {
public:
    int targetFramerate = 60;

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
};

} // namespace korvane::Components
