/*
 * Registers Battery with Obstacle as its base, which supplies its behaviour.
 */
#include "game/obstacles/Battery.h"

#include "game/GameRegistration.h"

GAME_REGISTER_TYPE(game::Battery, game::Obstacle);
