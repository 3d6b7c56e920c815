/*
 * Looks up the shader property ids once, on construction, and writes both globals through them in
 * LateUpdate, so a hole moved in Update is drawn where it now stands.
 */
#include "game/hole/HoleMaterialUpdater.h"

#include "engine/reflect/Reflector.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"
#include "game/GameRegistration.h"

namespace game {

HoleMaterialUpdater::HoleMaterialUpdater()
    : holePositionID(engine::Shader::PropertyToID("_HolePosition")),
      holeRadiusID(engine::Shader::PropertyToID("_HoleRadius")) {}

void HoleMaterialUpdater::LateUpdate() {
    if (materials.empty()) return;
    const engine::Vector3 position = transform().position();
    engine::Shader::SetGlobalVector(holePositionID, {position.x, position.y, position.z, 0});
    // Sent before the new radius is worked out, so the first frame uses the reflected value. A
    // scale of 2 read now gives 3 for the next frame.
    engine::Shader::SetGlobalFloat(holeRadiusID, radius);
    radius = _holeTransform->localScale().x * kRadiusPerScale;
}

void HoleMaterialUpdater::Reflect(engine::Reflector& r) {
    r.Field("radius", radius);
    r.Field("materials", materials);
    r.Field("_holeTransform", _holeTransform);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::HoleMaterialUpdater);
