#pragma once
// One report of the analytics kit as the store keeps it: a row of the reports table.
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The stored names are what `korvane-tool analytics report` counts: never rename one.
enum class AnalyticsReportKind {
    MainMenuLoaded,
    GameplayStarted,
    LevelStarted,
    LevelFailed,
    LevelCompleted
};

const char* AnalyticsReportKindName(AnalyticsReportKind kind);

struct AnalyticsReport {
    // Unique across runs ("<run id>-<sequence>"): writing a report again never adds a second row.
    std::string id;
    std::string time; // UTC, ISO 8601 with milliseconds
    std::string runId;
    AnalyticsReportKind kind = AnalyticsReportKind::LevelStarted;
    // The level the report is about: the started level, or for a fail and a completion the level
    // last started in the run; empty for the main menu and the gameplay start.
    std::optional<int> levelNumber;
};

} // namespace game
