/*
 * Registers the two marker components that Hole looks for on touched objects.
 */
#include "game/GameRegistration.h"
#include "game/hole/RetunTrigger.h"
#include "game/hole/WallCollider.h"

GAME_REGISTER_COMPONENT(game::RetunTrigger);
GAME_REGISTER_COMPONENT(game::WallCollider);
