#pragma once
// What the analytics database says about each level: how often it was started, failed and
// completed. Read by `korvane-tool analytics report`.
#include <filesystem>
#include <optional>
#include <vector>

namespace game {

struct AnalyticsLevelCounts {
    int level = 0;
    int started = 0;
    int failed = 0;
    int completed = 0;

    // The share of the level's ends that were fails: failed / (failed + completed); empty while
    // the level has not ended yet. A restart after a fail reports a second fail, so it counts as
    // two ends.
    std::optional<double> FailRate() const;
};

// The counts per level, in level order. Reads without changing the file (a damaged one is left
// where it is); throws engine::IOException naming the file when it is missing, unreadable or not
// an analytics database.
std::vector<AnalyticsLevelCounts> ReadAnalyticsLevelCounts(const std::filesystem::path& file);

} // namespace game
