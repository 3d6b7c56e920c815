/*
 * Prints per-level counts from the stored analytics database, as a table or as one JSON object.
 * Run settles the data directory, reads the counts if the database file exists, and hands them to
 * PrintTable or ToJson. Both ask each level for its fail rate, which may be absent, and show that
 * case in their own way.
 */
#include "AnalyticsReportCommand.h"

#include "engine/app/ExitCode.h"
#include "engine/core/Exception.h"
#include "engine/platform/Application.h"
#include "game/integrations/AnalyticsLevelCounts.h"
#include "game/integrations/StoredAnalyticsKit.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace tool {

namespace {

void PrintTable(const std::vector<game::AnalyticsLevelCounts>& levels, std::ostream& out) {
    out << fmt::format("{:>5}  {:>7}  {:>6}  {:>9}  {:>9}\n", "level", "started", "failed",
                       "completed", "fail rate");
    for (const game::AnalyticsLevelCounts& level : levels) {
        // The rate is a share of 1, so 0.25 is printed as 25.0%; a level without a rate gets a
        // dash instead of a misleading 0.0%.
        const std::optional<double> rate = level.FailRate();
        out << fmt::format("{:>5}  {:>7}  {:>6}  {:>9}  {:>9}\n", level.level, level.started,
                           level.failed, level.completed,
                           rate ? fmt::format("{:.1f}%", *rate * 100) : std::string("-"));
    }
}

nlohmann::json ToJson(const std::filesystem::path& file,
                      const std::vector<game::AnalyticsLevelCounts>& levels) {
    nlohmann::json rows = nlohmann::json::array();
    for (const game::AnalyticsLevelCounts& level : levels) {
        // Unlike the table, the JSON keeps the unrounded share (0.25, not 25) and uses null where
        // there is no rate, so the key is present in each row.
        const std::optional<double> rate = level.FailRate();
        rows.push_back({{"level", level.level},
                        {"started", level.started},
                        {"failed", level.failed},
                        {"completed", level.completed},
                        {"failRate", rate ? nlohmann::json(*rate) : nlohmann::json(nullptr)}});
    }
    return {{"database", file.string()}, {"levels", rows}};
}

} // namespace

int Run(const AnalyticsReportCommand& command, std::ostream& out, std::ostream& errors) {
    const std::filesystem::path dir = command.dataDir.empty()
                                          ? engine::Application::persistentDataPath()
                                          : std::filesystem::path(command.dataDir);
    const std::filesystem::path file = dir / game::StoredAnalyticsKit::kFileName;
    std::vector<game::AnalyticsLevelCounts> levels;
    // No database yet only means no level was played with this data directory.
    if (std::filesystem::exists(file)) {
        try {
            levels = game::ReadAnalyticsLevelCounts(file);
        } catch (const engine::IOException& error) {
            errors << error.what() << "\n";
            return engine::kExitBadInput;
        }
    }
    // Handled before the test for an empty list, so that a script reading the output gets a valid
    // object with an empty "levels" array rather than a sentence.
    if (command.json) {
        out << ToJson(file, levels).dump(2) << "\n";
        return engine::kExitOk;
    }
    if (levels.empty()) {
        out << "no level reports in " << file.string() << "\n";
        return engine::kExitOk;
    }
    out << "level reports in " << file.string() << "\n";
    PrintTable(levels, out);
    return engine::kExitOk;
}

} // namespace tool
