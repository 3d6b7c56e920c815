#pragma once
// Spins its own object about its local up axis (a prop turning on the spot).
#include "engine/scene/Component.h"

namespace game {

class MeshRotator final : public engine::Component {
public:
    // Degrees per second of scaled time.
    float rotationSpeed = 0;

    void Reflect(engine::Reflector& r) override;

protected:
    void Update() override;
};

} // namespace game
