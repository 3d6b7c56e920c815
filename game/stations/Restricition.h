#pragma once
// A lane marker on the track: touching it pins the hole to the left or the right lane.
#include "engine/scene/Component.h"

namespace game {

class Restricition final : public engine::Component {
public:
    bool IsLeft = false;

    void Reflect(engine::Reflector& r) override;
};

} // namespace game
