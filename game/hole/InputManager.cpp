/*
 * Copies the touchpad's readings into statics that Hole reads without a reference to this
 * component.
 */
#include "game/hole/InputManager.h"

#include "engine/reflect/Reflector.h"
#include "game/GameRegistration.h"

namespace game {

float InputManager::horizontal = 0;
float InputManager::vertical = 0;

void InputManager::Update() {
    horizontal = touchpad->GetHorizontal();
    vertical = touchpad->GetVertical();
}

void InputManager::OnDisable() {
    // Update no longer runs while disabled, so the last drag would otherwise go on steering the
    // hole.
    horizontal = 0;
    vertical = 0;
}

void InputManager::Reflect(engine::Reflector& r) { r.Field("touchpad", touchpad); }

} // namespace game

GAME_REGISTER_COMPONENT(game::InputManager);
