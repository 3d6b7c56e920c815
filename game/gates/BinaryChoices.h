#pragma once
// The parent of a pair of gates: passing one closes both, so the player gets only one of them.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
}

namespace game {

class BinaryChoices final : public engine::Component {
public:
    engine::Ref<engine::Collider> _collider01;
    engine::Ref<engine::Collider> _collider02;

    // Disables both gates' colliders; a missing one (destroyed with its gate) is skipped.
    void DeactColliders();

    void Reflect(engine::Reflector& r) override;
};

} // namespace game
