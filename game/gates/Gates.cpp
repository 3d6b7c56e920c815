/*
 * Turns a gate's number into its label text once, on Awake.
 */
#include "game/gates/Gates.h"

#include "engine/reflect/Reflector.h"
#include "engine/render/TextMesh.h"
#include "game/GameRegistration.h"

#include <string>

namespace game {

std::string Gates::LabelFor(std::int32_t parameter) {
    if (parameter > 0) return "+" + std::to_string(parameter);
    // to_string writes the minus sign itself, so only positive numbers need one added.
    if (parameter < 0) return std::to_string(parameter);
    return {};
}

void Gates::Awake() {
    // Without this return the empty string for 0 would replace the authored text.
    if (SizeChangeParameter == 0) return;
    _textMeshPro->SetText(LabelFor(SizeChangeParameter));
}

void Gates::Reflect(engine::Reflector& r) {
    r.Field("SizeChangeParameter", SizeChangeParameter);
    r.Field("_textMeshPro", _textMeshPro);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::Gates);
