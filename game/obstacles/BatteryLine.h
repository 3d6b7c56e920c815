#pragma once
// A row of Batterys along a path, laid out by `korvane-tool update-obstacles`.
#include "game/obstacles/Battery.h"
#include "game/obstacles/ObstacleLine.h"

namespace game {

class BatteryLine final : public ObstacleLine<Battery> {};

} // namespace game
