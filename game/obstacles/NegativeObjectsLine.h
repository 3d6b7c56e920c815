#pragma once
// A row of NegativeObjects along a path, laid out by `korvane-tool update-obstacles`.
#include "game/obstacles/NegativeObject.h"
#include "game/obstacles/ObstacleLine.h"

namespace game {

class NegativeObjectsLine final : public ObstacleLine<NegativeObject> {};

} // namespace game
