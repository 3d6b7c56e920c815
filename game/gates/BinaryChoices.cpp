/*
 * Switches off the colliders of a gate pair, by a direct call or by the registered method name.
 */
#include "game/gates/BinaryChoices.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/Reflector.h"
#include "game/GameRegistration.h"

namespace game {

void BinaryChoices::DeactColliders() {
    // Each reference is tested on its own, so a gate already gone does not keep the other open.
    for (engine::Ref<engine::Collider>* collider : {&_collider01, &_collider02})
        if (*collider) (*collider)->SetEnabled(false);
}

void BinaryChoices::Reflect(engine::Reflector& r) {
    r.Field("_collider01", _collider01);
    r.Field("_collider02", _collider02);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::BinaryChoices);
ENGINE_REGISTER_METHOD(game::BinaryChoices, DeactColliders);
