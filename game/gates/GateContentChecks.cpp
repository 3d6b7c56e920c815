// A gate without its label would show nothing and throw when it is created; a pair of gates
// without both colliders could be passed twice. Both stop the load.
#include "engine/assets/ComponentChecks.h"
#include "game/gates/BinaryChoices.h"
#include "game/gates/Gates.h"

namespace game {

namespace {

std::optional<engine::FieldProblem> GateProblem(const Gates& gate) {
    if (!gate._textMeshPro)
        return engine::FieldProblem{"_textMeshPro", "a gate needs the text of its label"};
    return std::nullopt;
}

std::optional<engine::FieldProblem> ChoiceProblem(const BinaryChoices& choices) {
    if (!choices._collider01)
        return engine::FieldProblem{"_collider01",
                                    "a pair of gates needs the first gate's collider"};
    if (!choices._collider02)
        return engine::FieldProblem{"_collider02",
                                    "a pair of gates needs the second gate's collider"};
    return std::nullopt;
}

[[maybe_unused]] const bool gatesChecked = engine::AddComponentCheck<Gates>(&GateProblem);
[[maybe_unused]] const bool choicesChecked =
    engine::AddComponentCheck<BinaryChoices>(&ChoiceProblem);

} // namespace

} // namespace game
