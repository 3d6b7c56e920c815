/*
 * Exposes ChangeValue to reflection and registers the component, which only carries that value.
 */
#include "game/obstacles/HoleSizeChangeObject.h"

#include "engine/reflect/Reflector.h"
#include "game/GameRegistration.h"

namespace game {

void HoleSizeChangeObject::Reflect(engine::Reflector& r) { r.Field("ChangeValue", ChangeValue); }

} // namespace game

GAME_REGISTER_COMPONENT(game::HoleSizeChangeObject);
