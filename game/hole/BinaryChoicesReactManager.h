#pragma once
// The hole's reaction to gates: a success pulse for every gate it enters, and the gate's pair
// (a BinaryChoices parent) closes at once, so the other gate can no longer be passed. The gate's
// number reaches the count through the collector, not here.
#include "engine/scene/Component.h"

namespace game {

class BinaryChoicesReactManager final : public engine::Component {
public:
    void Reflect(engine::Reflector&) override {}

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
