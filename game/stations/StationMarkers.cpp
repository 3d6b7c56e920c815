/*
 * Exposes the single flag of each of two marker components to reflection under its field name, and
 * registers both component types.
 */
#include "engine/reflect/Reflector.h"
#include "game/GameRegistration.h"
#include "game/stations/Interaction.h"
#include "game/stations/Restricition.h"

namespace game {

void Interaction::Reflect(engine::Reflector& r) { r.Field("HasWall", HasWall); }

void Restricition::Reflect(engine::Reflector& r) { r.Field("IsLeft", IsLeft); }

} // namespace game

GAME_REGISTER_COMPONENT(game::Interaction);
GAME_REGISTER_COMPONENT(game::Restricition);
