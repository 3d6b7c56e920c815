#pragma once
// The trigger below the opening: whatever drops into it and carries an obstacle is handed over
// to that obstacle (IObstacle::OnHitHoleLayerChanger), which then falls away under this object.
#include "engine/scene/Component.h"

namespace game {

class HoleLayerChanger final : public engine::Component {
protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
