/*
 * Passes objects that enter the trigger on to their own obstacle code.
 */
#include "game/hole/HoleLayerChanger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/GameRegistration.h"
#include "game/obstacles/IObstacle.h"

namespace game {

void HoleLayerChanger::OnTriggerEnter(engine::Collider& other) {
    // Asking for the interface lets each obstacle type react in its own way.
    if (auto* obstacle = other.gameObject().GetComponent<IObstacle>())
        obstacle->OnHitHoleLayerChanger(*this);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::HoleLayerChanger);
