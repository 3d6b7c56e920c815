/*
 * Exposes the number of batteries a trap takes to reflection and registers the component.
 */
#include "game/obstacles/Trap.h"

#include "engine/reflect/Reflector.h"
#include "game/GameRegistration.h"

namespace game {

void Trap::Reflect(engine::Reflector& r) { r.Field("MinusBatteryValue", MinusBatteryValue); }

} // namespace game

GAME_REGISTER_COMPONENT(game::Trap);
