#pragma once
// The win screen's button: the success haptic when the screen shows, and the next level from a
// count of 0.
#include "engine/scene/Component.h"

namespace game {

class WinButton final : public engine::Component {
public:
    void EndLevel();

    void Reflect(engine::Reflector&) override {}

protected:
    void OnEnable() override;
};

} // namespace game
