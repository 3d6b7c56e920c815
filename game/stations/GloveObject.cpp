/*
 * Copies the followed transform's position to the fist on each update, and reports where it
 * strikes, using the fist's own position when no hit point is set.
 */
#include "game/stations/GloveObject.h"

#include "engine/reflect/Reflector.h"
#include "game/GameRegistration.h"

namespace game {

engine::Vector3 GloveObject::HitPosition() const {
    return _hitPoint ? _hitPoint->position() : transform().position();
}

void GloveObject::Update() {
    if (_followObject) transform().SetPosition(_followObject->position());
}

void GloveObject::Reflect(engine::Reflector& r) {
    r.Field("_followObject", _followObject);
    r.Field("_hitPoint", _hitPoint);
    r.Field("rb", rb);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::GloveObject);
