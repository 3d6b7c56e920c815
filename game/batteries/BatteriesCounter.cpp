/*
 * Writes the shared battery count into a text and switches that text's drawing on or off.
 */
#include "game/batteries/BatteriesCounter.h"

#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Transform.h"
#include "game/GameRegistration.h"
#include "game/batteries/BatteryCountManager.h"

#include <string>

namespace game {

void BatteriesCounter::ShowCounter() {
    // Read from the static at the time of the call, so the event that calls this needs to carry no
    // number.
    const std::int32_t count = BatteryCountManager::BatteriesCount;
    _textMeshPro->SetText(count < 0 ? "0" : std::to_string(count));
}

void BatteriesCounter::SetCounterVisible(bool visible) { _textMeshPro->SetEnabled(visible); }

void BatteriesCounter::Reflect(engine::Reflector& r) {
    r.Field("_counterTransform", _counterTransform);
    r.Field("_textMeshPro", _textMeshPro);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::BatteriesCounter);
// Registered by name so that events bound in data can call it.
ENGINE_REGISTER_METHOD(game::BatteriesCounter, ShowCounter);
ENGINE_REGISTER_METHOD(game::BatteriesCounter, SetCounterVisible);
