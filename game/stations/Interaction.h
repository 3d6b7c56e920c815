#pragma once
// Sits on a station's trigger object. A station with a wall stops the hole and takes batteries;
// one without lets the hole pass.
#include "engine/scene/Component.h"

namespace game {

class Interaction final : public engine::Component {
public:
    bool HasWall = false;

    void Reflect(engine::Reflector& r) override;
};

} // namespace game
