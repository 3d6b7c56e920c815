#pragma once
// Marks a wall: the hole touching it is pushed sideways away from the centre line. It has no
// behaviour: the hole looks for it.
#include "engine/scene/Component.h"

namespace game {

class WallCollider final : public engine::Component {};

} // namespace game
