#pragma once
// The trigger around the hole that pulls obstacles in: every physics step an obstacle stays in
// it, its body gets an impulse of magnetForce towards the magnet.
#include "engine/scene/Component.h"

namespace game {

class Magnet final : public engine::Component {
public:
    float magnetForce = 0;

    void Reflect(engine::Reflector& r) override;

protected:
    void OnTriggerStay(engine::Collider& other) override;
};

} // namespace game
