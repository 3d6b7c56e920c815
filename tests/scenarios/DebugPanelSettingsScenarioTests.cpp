/*
 * Runs the game headless for five frames on a copy of the assets whose debug panel settings name
 * one method that resolves and one that does not, then checks the exit code, the printed text and
 * the log file left in the data directory.
 */
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::test::RunProcess;

// Resumes one character after each match, so overlapping matches count too: "aa" is found twice in
// "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(DebugPanelSettingsScenario, AnEntryThatNoLongerResolvesIsLoggedOnceAndTheGameRuns) {
    const auto scratch = engine::test::ScratchDir();
    const auto assets = scratch / "assets";
    std::filesystem::copy(engine::test::AssetsDir(), assets,
                          std::filesystem::copy_options::recursive);
    // Replaces the settings in the scratch copy only. The temporary stream closes at the end of
    // this statement, so the file is complete before the game starts.
    std::ofstream(assets / "settings" / "DebugPanel.asset.json") << R"({
  "type": "DebugPanelProjectSettings",
  "guid": "6d2b7e41-93c8-4f5a-b0e7-1c4a9d3f8e26",
  "_staticBindedMethods": [
    {"assembly": "Game", "type": "Game.Scripts.Runtime.StaticDebugButtons", "method": "Renamed"},
    {"assembly": "Game", "type": "Game.Scripts.Runtime.StaticDebugButtons", "method": "LogSaveFolder"}
  ]
})";
    auto result = RunProcess(BATTERY_HOLE_EXE,
                             {"--headless", "--frames", "5", "--fixed-dt", "0.02", "--assets",
                              assets.string(), "--data-dir", (scratch / "data").string()});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    // Joined so that the counts hold whichever stream a message goes to.
    const std::string printed = result.out + result.errors;
    EXPECT_EQ(Count(printed, "Game.Scripts.Runtime.StaticDebugButtons.Renamed in library \"Game\""),
              1u)
        << printed;
    EXPECT_EQ(Count(printed, "LogSaveFolder"), 0u) << "the entry that resolves is no error";
    EXPECT_TRUE(std::filesystem::exists(scratch / "data" / "debug-log.txt"));
}

} // namespace
