/*
 * Plays a haptic on enabling and moves on to the next level when EndLevel is called.
 */
#include "game/finish/WinButton.h"

#include "engine/haptics/Haptics.h"
#include "engine/reflect/MethodRegistry.h"
#include "game/GameRegistration.h"
#include "game/batteries/BatteryCountManager.h"
#include "korvane/SceneManagement/WorldGraphManager.h"

namespace game {

void WinButton::OnEnable() { engine::Haptics::PlayPreset(engine::HapticPreset::Success); }

void WinButton::EndLevel() {
    korvane::SceneManagement::WorldGraphManager::TryLoadNextLevel();
    // The count is static, so it does not go away with the objects of a scene.
    BatteryCountManager::BatteriesCount = 0;
}

} // namespace game

GAME_REGISTER_COMPONENT(game::WinButton);
ENGINE_REGISTER_METHOD(game::WinButton, EndLevel);
