// Load-time check of obstacles in scene files: an obstacle falls into the hole as a rigid body,
// and without one its first swallow would fail in the middle of play; found while the boot checks
// the scene, it stops the game naming the object, the component and the field.
#include "engine/assets/ComponentChecks.h"
#include "engine/physics/Rigidbody.h"
#include "game/obstacles/Obstacle.h"

#include <optional>

namespace game {

namespace {

std::optional<engine::FieldProblem> ProblemOf(const Obstacle& obstacle) {
    if (obstacle.GetComponent<engine::Rigidbody>()) return std::nullopt;
    return engine::FieldProblem{"rb", "an obstacle needs a Rigidbody on its own object to fall "
                                      "into the hole"};
}

[[maybe_unused]] const bool registered = engine::AddComponentCheck<Obstacle>(&ProblemOf);

} // namespace

} // namespace game
