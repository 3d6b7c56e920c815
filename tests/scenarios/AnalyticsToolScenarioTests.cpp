/*
 * Runs the analytics report of the real tool on a database written in process by the game's own
 * analytics kit, and compares the text and JSON output exactly. The tests share no data, as each
 * takes its own scratch directory. Exit code 0 covers a report with or without levels, while 2
 * stands for a database or directory that cannot be read.
 */
#include "game/integrations/StoredAnalyticsKit.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using engine::test::RunProcess;

// Two runs on one data directory: level 1 lost then won, level 2 lost; level 3 started only.
void WriteReports(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / game::StoredAnalyticsKit::kFileName;
    {
        // The block ends the first kit before the second opens the same file, so the totals in the
        // report must come from what was stored, not from memory.
        game::StoredAnalyticsKit run(file);
        run.ReportMainMenuLoaded();
        run.ReportGameplayStarted();
        run.ReportLevelStarted(1);
        run.ReportLevelFailed();
        // A second fail after a single start counts as well: level 1 ends with two starts, two
        // fails and one completion.
        run.ReportLevelFailed();
        run.ReportGameplayStarted();
        run.ReportLevelStarted(1);
        run.ReportLevelCompleted();
    }
    game::StoredAnalyticsKit run(file);
    run.ReportGameplayStarted();
    run.ReportLevelStarted(2);
    run.ReportLevelFailed();
    run.ReportGameplayStarted();
    run.ReportLevelStarted(3);
}

TEST(AnalyticsTool, ReportsEachLevelsStartsFailsCompletionsAndFailRate) {
    const auto dir = engine::test::ScratchDir();
    WriteReports(dir);

    auto text = RunProcess(KORVANE_TOOL_EXE, {"analytics", "report", "--data-dir", dir.string()});
    ASSERT_EQ(text.exitCode, 0) << text.errors;
    // The rate is fails over finished attempts, not over starts: level 1 gives 2 / (2 + 1) =
    // 66.7%, where dividing by its 2 starts would give 100%. Level 3 has no finished attempt, so
    // there is nothing to divide by and a dash is shown.
    EXPECT_EQ(text.out, "level reports in " + (dir / "analytics.sqlite").string() +
                            "\n"
                            "level  started  failed  completed  fail rate\n"
                            "    1        2       2          1      66.7%\n"
                            "    2        1       1          0     100.0%\n"
                            "    3        1       0          0          -\n");

    auto json =
        RunProcess(KORVANE_TOOL_EXE, {"analytics", "report", "--data-dir", dir.string(), "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.errors;
    const nlohmann::json parsed = nlohmann::json::parse(json.out);
    // JSON carries the unrounded fraction, and null where the text has a dash.
    EXPECT_EQ(parsed["levels"], nlohmann::json::parse(R"([
                {"level": 1, "started": 2, "failed": 2, "completed": 1, "failRate": 0.6666666666666666},
                {"level": 2, "started": 1, "failed": 1, "completed": 0, "failRate": 1.0},
                {"level": 3, "started": 1, "failed": 0, "completed": 0, "failRate": null}])"));
}

TEST(AnalyticsTool, NoDatabaseIsAnEmptyReportAndADamagedOneIsNamedAndLeftAlone) {
    const auto dir = engine::test::ScratchDir();
    auto empty = RunProcess(KORVANE_TOOL_EXE, {"analytics", "report", "--data-dir", dir.string()});
    EXPECT_EQ(empty.exitCode, 0) << empty.errors;
    EXPECT_EQ(empty.out, "no level reports in " + (dir / "analytics.sqlite").string() + "\n");
    auto emptyJson =
        RunProcess(KORVANE_TOOL_EXE, {"analytics", "report", "--data-dir", dir.string(), "--json"});
    EXPECT_EQ(nlohmann::json::parse(emptyJson.out)["levels"], nlohmann::json::array());

    std::ofstream(dir / "analytics.sqlite") << "scribbled over";
    auto damaged =
        RunProcess(KORVANE_TOOL_EXE, {"analytics", "report", "--data-dir", dir.string()});
    EXPECT_EQ(damaged.exitCode, 2);
    EXPECT_NE(damaged.errors.find((dir / "analytics.sqlite").string() +
                                  ": cannot be read as an analytics database"),
              std::string::npos)
        << damaged.errors;
    EXPECT_EQ(engine::test::ReadFileBytes(dir / "analytics.sqlite"), "scribbled over");

    // A missing directory is an error, unlike the existing directory without a database above,
    // which gives an empty report.
    auto missingDir = RunProcess(KORVANE_TOOL_EXE,
                                 {"analytics", "report", "--data-dir", (dir / "nowhere").string()});
    EXPECT_EQ(missingDir.exitCode, 2);
}

} // namespace
