// Load-time check of the integrations: a manager without its level number would throw at the
// first level start in the middle of a run; found when the scene loads, it stops the game naming
// object and field.
#include "engine/assets/ComponentChecks.h"
#include "game/integrations/IntegrationManager.h"

namespace game {

namespace {

std::optional<engine::FieldProblem> ManagerProblem(const IntegrationManager& manager) {
    if (!manager._levelNumber.Asset())
        return engine::FieldProblem{"_levelNumber",
                                    "the integrations need the level number property to report"};
    return std::nullopt;
}

[[maybe_unused]] const bool registered =
    engine::AddComponentCheck<IntegrationManager>(&ManagerProblem);

} // namespace

} // namespace game
