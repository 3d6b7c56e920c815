#pragma once
// Marks a collider whose contact with the hole gives it back its full sideways range (after a
// station's lane). It has no behaviour: the hole looks for it.
#include "engine/scene/Component.h"

namespace game {

class RetunTrigger final : public engine::Component {};

} // namespace game
