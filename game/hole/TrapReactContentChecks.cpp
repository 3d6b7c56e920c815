// Load-time check of the hole's trap reaction: without the forward movement it throws back, the
// first trap would fail in the middle of play, so the boot stops naming the object and field.
#include "engine/assets/ComponentChecks.h"
#include "game/hole/TrapReactManager.h"

#include <optional>

namespace game {

namespace {

std::optional<engine::FieldProblem> ProblemOf(const TrapReactManager& react) {
    if (react._forwardMovement) return std::nullopt;
    return engine::FieldProblem{"_forwardMovement",
                                "the trap reaction needs the forward movement it throws back"};
}

[[maybe_unused]] const bool registered = engine::AddComponentCheck<TrapReactManager>(&ProblemOf);

} // namespace

} // namespace game
