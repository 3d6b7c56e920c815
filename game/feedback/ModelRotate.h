#pragma once
// Spins another object (the model inside a prop) about that object's local up axis.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

class ModelRotate final : public engine::Component {
public:
    // Degrees per second of scaled time.
    float rotationSpeed = 0;
    engine::Ref<engine::Transform> _model;

    void Reflect(engine::Reflector& r) override;

protected:
    void Update() override;
};

} // namespace game
