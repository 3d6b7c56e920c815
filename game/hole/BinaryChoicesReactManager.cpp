/*
 * Finds the gate behind a touched collider and, through it, the pair to close.
 */
#include "game/hole/BinaryChoicesReactManager.h"

#include "engine/haptics/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/GameRegistration.h"
#include "game/gates/BinaryChoices.h"
#include "game/gates/Gates.h"

namespace game {

void BinaryChoicesReactManager::OnTriggerEnter(engine::Collider& other) {
    // The search goes up the parents, so the collider may sit on a child of the gate.
    Gates* gate = other.GetComponentInParent<Gates>();
    if (!gate) return;
    engine::Haptics::PlayPreset(engine::HapticPreset::Success);
    // A gate without a pair still pulses.
    if (BinaryChoices* choices = gate->GetComponentInParent<BinaryChoices>())
        choices->DeactColliders();
}

} // namespace game

GAME_REGISTER_COMPONENT(game::BinaryChoicesReactManager);
