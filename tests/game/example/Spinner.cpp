/*
 * Turns the wheel by speed times frame time, so the rate does not depend on the frame rate, and
 * registers fields and Reverse for use by name.
 */
#include "tests/game/example/Spinner.h"

#include "engine/loop/Time.h"
#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/Reflector.h"
#include "game/GameRegistration.h"

namespace game {

void Spinner::Update() {
    _wheel->Rotate(engine::Vector3(0, 1, 0), degreesPerSecond * engine::Time::deltaTime());
}

void Spinner::Reflect(engine::Reflector& r) {
    r.Field("degreesPerSecond", degreesPerSecond);
    r.Field("_wheel", _wheel);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::Spinner);
ENGINE_REGISTER_METHOD(game::Spinner, Reverse);
