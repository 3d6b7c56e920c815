/*
 * Registers Brick as a kind of Obstacle, whose fall it inherits.
 */
#include "game/obstacles/Brick.h"

#include "game/GameRegistration.h"

GAME_REGISTER_TYPE(game::Brick, game::Obstacle);
