#pragma once
// A battery on the track: swallowing it adds one to the run's battery count.
// The collector tells it apart by its type; it has no fields of its own.
#include "game/obstacles/Obstacle.h"

namespace game {

class Battery final : public Obstacle {};

} // namespace game
