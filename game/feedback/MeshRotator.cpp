/*
 * Turns the object by speed times frame time, so the rate does not depend on frame rate: 90 over
 * 0.02 seconds gives 1.8 degrees.
 */
#include "game/feedback/MeshRotator.h"

#include "engine/loop/Time.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/Transform.h"
#include "game/GameRegistration.h"

namespace game {

void MeshRotator::Update() {
    transform().Rotate(engine::Vector3(0, 1, 0), rotationSpeed * engine::Time::deltaTime());
}

void MeshRotator::Reflect(engine::Reflector& r) { r.Field("rotationSpeed", rotationSpeed); }

} // namespace game

GAME_REGISTER_COMPONENT(game::MeshRotator);
