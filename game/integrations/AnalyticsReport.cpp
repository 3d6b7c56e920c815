/*
 * Gives each report kind its stored name as a string literal, which the store can bind without
 * copying.
 */
#include "game/integrations/AnalyticsReport.h"

namespace game {

const char* AnalyticsReportKindName(AnalyticsReportKind kind) {
    switch (kind) {
    case AnalyticsReportKind::MainMenuLoaded:
        return "main_menu_loaded";
    case AnalyticsReportKind::GameplayStarted:
        return "gameplay_started";
    case AnalyticsReportKind::LevelStarted:
        return "level_started";
    case AnalyticsReportKind::LevelFailed:
        return "level_failed";
    case AnalyticsReportKind::LevelCompleted:
        return "level_completed";
    }
    // Reached only by a value outside the listed kinds.
    return "unknown";
}

} // namespace game
