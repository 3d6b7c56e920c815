#pragma once
// A negative object on the track: swallowing it takes one from the run's battery count.
// The collector tells it apart by its type; it has no fields of its own.
#include "game/obstacles/Obstacle.h"

namespace game {

class NegativeObject final : public Obstacle {};

} // namespace game
