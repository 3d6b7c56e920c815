// Load-time check of obstacle lines in scene files: a line without a path or with a spacing below
// the editor's minimum cannot be laid out, so the boot stops naming the object, the component and
// the field, as `update-obstacles` does for the same line.
#include "engine/assets/ComponentChecks.h"
#include "game/obstacles/ObstacleLineBase.h"

namespace game {

namespace {

[[maybe_unused]] const bool registered = engine::AddComponentCheck<ObstacleLineBase>(
    [](const ObstacleLineBase& line) { return line.FindProblem(); });

} // namespace

} // namespace game
