#pragma once
// The brick wall in front of a glove station. Anything entering its trigger breaks it: the
// bricks (direct children with rigid bodies, each a swallowable Brick) stop being kinematic and
// tumble, and the blocking collider goes off. A glove's fist also plays the hit particle where
// it struck.
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

#include <vector>

namespace game {

class BricksWall final : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> _hitParticle;
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies; // collected when the wall is made
    engine::Ref<engine::BoxCollider> _boxCollider;

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
