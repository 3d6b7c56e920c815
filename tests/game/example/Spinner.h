#pragma once
// Turns a wheel around its own up axis at a steady speed; a button can reverse it. The example
// component of docs/components.md.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

class Spinner final : public engine::Component {
public:
    float degreesPerSecond = 45;
    engine::Ref<engine::Transform> _wheel;

    // Turns the other way round; a button's click list calls it by name.
    void Reverse() { degreesPerSecond = -degreesPerSecond; }

    void Reflect(engine::Reflector& r) override;

protected:
    void Update() override;
};

} // namespace game
