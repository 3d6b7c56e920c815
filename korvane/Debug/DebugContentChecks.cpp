// Load-time checks of the debug panel in scene files: a panel whose object has no UIDocument
// before it would start with nothing to build into, and a logger that keeps fewer than one entry
// would show an empty console; found while the boot checks the scene, they stop the game naming
// the object and the field.
#include "engine/assets/ComponentChecks.h"
#include "engine/ui/UIDocument.h"
#include "korvane/Debug/DebugPanel.h"
#include "korvane/Debug/Logger.h"

namespace korvane::Debug {

namespace {

using Problem = engine::FieldProblem;

std::optional<Problem> ProblemOf(const DebugPanel& panel) {
    engine::GameObject& object = panel.gameObject();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const engine::Component& component = object.GetComponentAt(i);
        if (&component == &panel) break;
        if (dynamic_cast<const engine::UIDocument*>(&component)) return std::nullopt;
    }
    // The panel builds into the document's elements when it is enabled, so they must be loaded.
    return Problem{"sourceAsset", "a debug panel needs a UIDocument listed before it on its object",
                   "UIDocument"};
}

std::optional<Problem> ProblemOf(const Logger& logger) {
    if (logger._maxLogsCount < 1)
        return Problem{"_maxLogsCount", "a logger keeps at least one entry, not " +
                                            std::to_string(logger._maxLogsCount)};
    return std::nullopt;
}

[[maybe_unused]] const bool panelChecked = engine::AddComponentCheck<DebugPanel>(
    [](const DebugPanel& checked) { return ProblemOf(checked); });
[[maybe_unused]] const bool loggerChecked =
    engine::AddComponentCheck<Logger>([](const Logger& checked) { return ProblemOf(checked); });

} // namespace

} // namespace korvane::Debug
