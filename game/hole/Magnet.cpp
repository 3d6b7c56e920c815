/*
 * Filters what stays in the trigger down to obstacles with a body and pushes each towards this
 * object.
 */
#include "game/hole/Magnet.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameRegistration.h"
#include "game/obstacles/Obstacle.h"

#include <glm/geometric.hpp>

namespace game {

namespace {
// A direction of (nearly) no length pulls nowhere instead of dividing by zero.
engine::Vector3 Normalized(engine::Vector3 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : engine::Vector3(0);
}
} // namespace

void Magnet::OnTriggerStay(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    if (!object.GetComponent<Obstacle>()) return;
    auto* body = object.GetComponent<engine::Rigidbody>();
    if (!body) return;
    // Only the direction counts, so the pull is equally strong at any distance. A magnet at the
    // origin and an obstacle at (3, 0, 4) give (-0.6, 0, -0.8).
    const engine::Vector3 direction =
        Normalized(transform().position() - other.transform().position());
    // An impulse is not scaled by the step time, so changing the physics rate changes the pull per
    // second.
    body->AddForce(direction * magnetForce, engine::ForceMode::Impulse);
}

void Magnet::Reflect(engine::Reflector& r) { r.Field("magnetForce", magnetForce); }

} // namespace game

GAME_REGISTER_COMPONENT(game::Magnet);
