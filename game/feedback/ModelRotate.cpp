#include "game/feedback/ModelRotate.h"

#include "engine/loop/Time.h"
#include "engine/reflect/Reflector.h"
#include "game/GameRegistration.h"

namespace game {

// A model destroyed under a running prop leaves the prop standing rather than logging every
// frame; a missing one is caught when the scene loads.
void ModelRotate::Update() {
    if (_model) _model->Rotate(engine::Vector3(0, 1, 0), rotationSpeed * engine::Time::deltaTime());
}

void ModelRotate::Reflect(engine::Reflector& r) {
    r.Field("rotationSpeed", rotationSpeed);
    r.Field("_model", _model);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::ModelRotate);
