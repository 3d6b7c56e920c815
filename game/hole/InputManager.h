#pragma once
// Reads the touchpad once a frame into two values the whole game shares: the sideways and
// forward steering of this frame (0 in a frame without a new drag, and while disabled).
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/hole/Touchpad.h"

namespace game {

class InputManager final : public engine::Component {
public:
    engine::Ref<Touchpad> touchpad;

    // Defined in one library so every library that reads them sees the same two values.
    static float horizontal;
    static float vertical;

    static float GetHorizontal() { return horizontal; }
    static float GetVertical() { return vertical; }

    void Reflect(engine::Reflector& r) override;

protected:
    void Update() override;
    void OnDisable() override;
};

} // namespace game
