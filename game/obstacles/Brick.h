#pragma once
// A brick of the wall an accumulator station's glove breaks; it falls like any obstacle.
// The collector tells it apart by its type; it has no fields of its own.
#include "game/obstacles/Obstacle.h"

namespace game {

class Brick final : public Obstacle {};

} // namespace game
