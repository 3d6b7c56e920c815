/*
 * Plays a haptic whenever the object is enabled and, on request, reloads the level and clears the
 * battery count. The count is static, so destroying the level's objects does not clear it.
 */
#include "game/finish/LooseButton.h"

#include "engine/haptics/Haptics.h"
#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/Reflector.h"
#include "game/GameRegistration.h"
#include "game/batteries/BatteryCountManager.h"
#include "korvane/SceneManagement/WorldGraphManager.h"

namespace game {

void LooseButton::OnEnable() { engine::Haptics::PlayPreset(engine::HapticPreset::Failure); }

void LooseButton::RestartLevel() {
    _worldGraphManager->ReloadLevel();
    BatteryCountManager::BatteriesCount = 0;
}

void LooseButton::Reflect(engine::Reflector& r) {
    r.Field("_worldGraphManager", _worldGraphManager);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::LooseButton);
ENGINE_REGISTER_METHOD(game::LooseButton, RestartLevel);
