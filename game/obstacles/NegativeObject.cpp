/*
 * Registers NegativeObject under its base Obstacle, which handles the fall.
 */
#include "game/obstacles/NegativeObject.h"

#include "game/GameRegistration.h"

GAME_REGISTER_TYPE(game::NegativeObject, game::Obstacle);
