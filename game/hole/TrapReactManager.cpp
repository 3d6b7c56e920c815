/*
 * A touched trap plays the failure pulse, sets a flag that blocks further traps, and starts a
 * coroutine that throws the hole back, waits and clears the flag.
 */
#include "game/hole/TrapReactManager.h"

#include "engine/haptics/Haptics.h"
#include "engine/loop/Waits.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "game/GameRegistration.h"
#include "game/batteries/BatteryCountManager.h"
#include "game/movement/ForwardMovement.h"
#include "game/obstacles/Trap.h"

namespace game {

void TrapReactManager::Start() {
    _batteryCountManager = engine::Ref<BatteryCountManager>(GetComponent<BatteryCountManager>());
}

void TrapReactManager::OnTriggerEnter(engine::Collider& other) {
    // Parents are searched too, so a collider on a child object of a trap counts.
    if (!other.GetComponentInParent<Trap>() || _onlyOnce) return;
    engine::Haptics::PlayPreset(engine::HapticPreset::Failure);
    _onlyOnce = true;
    StartCoroutine(DropBackRoutine());
}

engine::Routine TrapReactManager::DropBackRoutine() {
    _forwardMovement->DropBack();
    // The flag stays set across this wait; a trap ignored meanwhile is not queued for later.
    co_await engine::Seconds{REACT_COOLDOWN};
    _onlyOnce = false;
}

void TrapReactManager::Reflect(engine::Reflector& r) {
    r.Field("_forwardMovement", _forwardMovement);
    r.Field("_onlyOnce", _onlyOnce);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::TrapReactManager);
