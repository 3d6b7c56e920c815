#pragma once
// The lose screen's button: the failure haptic when the screen shows, and the level again from a
// count of 0.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace korvane::SceneManagement {
class WorldGraphManager;
}

namespace game {

class LooseButton final : public engine::Component {
public:
    engine::Ref<korvane::SceneManagement::WorldGraphManager> _worldGraphManager;

    void RestartLevel();

    void Reflect(engine::Reflector& r) override;

protected:
    void OnEnable() override;
};

} // namespace game
