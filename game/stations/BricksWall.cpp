/*
 * Turns a wall of still bricks into loose ones when something enters its trigger. Awake gathers
 * the bodies that OnTriggerEnter later releases, so a brick added after Awake stays fixed.
 */
#include "game/stations/BricksWall.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameRegistration.h"
#include "game/stations/GloveObject.h"

namespace game {

void BricksWall::Awake() {
    rigidbodies.clear();
    engine::Transform& own = transform();
    // Looks at direct children only; a body deeper in the hierarchy is not collected.
    for (int i = 0; i < own.childCount(); ++i)
        if (auto* body = own.GetChild(i).gameObject().GetComponent<engine::Rigidbody>())
            rigidbodies.emplace_back(body);
}

void BricksWall::OnTriggerEnter(engine::Collider& other) {
    // The particle is moved before it plays, so the burst starts where the fist struck. Other
    // colliders skip this but still break the wall.
    if (auto* fist = other.GetComponent<GloveObject>(); fist && _hitParticle) {
        _hitParticle->transform().SetPosition(fist->HitPosition());
        _hitParticle->Play();
    }
    for (engine::Ref<engine::Rigidbody>& brick : rigidbodies)
        if (brick) brick->SetIsKinematic(false);
    if (_boxCollider) _boxCollider->SetEnabled(false);
}

void BricksWall::Reflect(engine::Reflector& r) {
    r.Field("_hitParticle", _hitParticle);
    r.Field("rigidbodies", rigidbodies);
    r.Field("_boxCollider", _boxCollider);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::BricksWall);
