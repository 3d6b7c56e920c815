// The game run by itself and by designers' flags, through the real executable: the autoplayer
// plays the first level to its end, --level starts elsewhere in the level graph, Escape pauses
// the game's time, and a SIGTERM in the middle of a run leaves a save the next run goes on from.
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fstream>
#include <regex>

namespace {

using namespace std::chrono_literals;
using engine::test::RunProcess;

const std::string kGame = BATTERY_HOLE_EXE;

// The summary line of a level attempt without its wall-clock time, which no run repeats.
std::string SummaryOf(const std::string& out) {
    std::smatch found;
    const std::regex line("autoplay: (level [^\n]*) \\([0-9.]+ s real\\)\n");
    return std::regex_search(out, found, line) ? found[1].str() : std::string();
}

double GameTimeOf(const std::string& out) {
    std::smatch found;
    const std::regex line("battery-hole: ran [0-9]+ frames, ([0-9.e+-]+) s of game time");
    return std::regex_search(out, found, line) ? std::stod(found[1].str()) : -1;
}

// The level's end screen stops the run, and two runs of the same frames play the same game.
TEST(AutoplayScenario, TheAutoplayerPlaysTheFirstLevelToItsEndTheSameWayEveryTime) {
    const std::vector<std::string> arguments = {
        "--headless",        "--fixed-dt", "0.02",     "--autoplay",
        "--autoplay-levels", "1",          "--frames", "20000"};
    const auto scratch = engine::test::ScratchDir();
    std::vector<std::string> summaries;
    for (const char* run : {"first", "second"}) {
        auto withData = arguments;
        withData.insert(withData.end(), {"--data-dir", (scratch / run).string()});
        const auto result = RunProcess(kGame, withData);
        ASSERT_EQ(result.exitCode, 0) << result.errors;
        EXPECT_NE(result.out.find("autoplay: 1 level played\n"), std::string::npos) << result.out;
        summaries.push_back(SummaryOf(result.out));
        ASSERT_FALSE(summaries.back().empty()) << result.out;
    }
    EXPECT_EQ(summaries[0], summaries[1]);

    std::smatch found;
    const std::regex summary(
        "level 1 \\(scenes/levels/Level1.scene.json\\) (won|lost): batteries at the finish "
        "([0-9]+|none \\(the finish was not reached\\)), stations fired [0-2] of 2, boss defeated "
        "(yes|no), money [0-9]+, frames ([0-9]+), time [0-9.]+ s of game time");
    ASSERT_TRUE(std::regex_match(summaries[0], found, summary)) << summaries[0];
    EXPECT_LT(std::stoi(found[4].str()), 20000) << "the level ended before the frame budget";
    if (found[2].str().front() != 'n') {
        EXPECT_GT(std::stoi(found[2].str()), 0) << "steering took no battery on the way";
    }
}

TEST(AutoplayScenario, AutoplayLevelsNeedsTheAutoplayer) {
    const auto result = RunProcess(kGame, {"--headless", "--autoplay-levels", "1"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.errors.find("--autoplay-levels"), std::string::npos) << result.errors;
}

class LevelFlagScenario : public ::testing::TestWithParam<int> {};

TEST_P(LevelFlagScenario, TheGameStartsAtTheLevelNamed) {
    const int level = GetParam();
    const auto data = engine::test::ScratchDir() / "data";
    const auto result =
        RunProcess(kGame, {"--headless", "--frames", "8", "--fixed-dt", "0.02", "--level",
                           std::to_string(level), "--data-dir", data.string()});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const std::string loads = "Level before load: scenes/levels/Level";
    EXPECT_NE(result.out.find(loads + std::to_string(level) + ".scene.json"), std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find(loads), result.out.rfind(loads)) << "one level loads:\n"
                                                               << result.out;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelFlagScenario, ::testing::Values(1, 2),
                         [](const auto& testCase) {
                             return "Level" + std::to_string(testCase.param);
                         });

// A level the graph does not reach is refused before anything starts, naming the graph and how far
// it goes; so is a level number that is no level at all.
TEST(LevelFlagScenario, ALevelBeyondTheGraphIsABadFlag) {
    const auto assets = engine::test::ScratchDir() / "assets";
    std::filesystem::copy(std::filesystem::path(KORVANE_SOURCE_DIR) / "assets", assets,
                          std::filesystem::copy_options::recursive);
    const auto graphFile = assets / "levels/Levels.asset.json";
    nlohmann::json graph = nlohmann::json::parse(std::ifstream(graphFile));
    graph["_nodes"] = nlohmann::json::array({graph["_nodes"][0]});
    graph["_nodes"][0]["_connections"] = nlohmann::json::array();
    std::ofstream(graphFile) << graph.dump(2);

    const auto beyond = RunProcess(
        kGame, {"--headless", "--frames", "2", "--assets", assets.string(), "--level", "2"});
    EXPECT_EQ(beyond.exitCode, 2);
    EXPECT_EQ(beyond.errors,
              "battery-hole: --level 2: the level graph levels/Levels.asset.json ends after "
              "level 1\n");
    EXPECT_EQ(beyond.out.find("battery-hole: started"), std::string::npos) << beyond.out;

    const auto zero = RunProcess(kGame, {"--headless", "--level", "0"});
    EXPECT_EQ(zero.exitCode, 2);
    EXPECT_NE(zero.errors.find("--level"), std::string::npos) << zero.errors;
}

// Escape with nothing to close pauses: the game's time stands still until Escape again or a tap
// on RESUME. The first Escape of each script closes the start screen instead.
struct PauseCase {
    const char* name;
    const char* events;
    double gameTime; // over 100 frames of 0.02 s
};

class PauseScenario : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseScenario, TheGameTimeStopsWhilePaused) {
    const auto scratch = engine::test::ScratchDir();
    const auto script = scratch / "script.json";
    std::ofstream(script) << "{ \"events\": [" << GetParam().events << "] }";
    const auto result =
        RunProcess(kGame, {"--headless", "--frames", "100", "--fixed-dt", "0.02", "--input-script",
                           script.string(), "--data-dir", (scratch / "data").string()});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_NEAR(GameTimeOf(result.out), GetParam().gameTime, 1e-9) << result.out;
}

INSTANTIATE_TEST_SUITE_P(
    EscapeAndResume, PauseScenario,
    ::testing::Values(
        PauseCase{"EscapeClosesTheStartScreen",
                  R"({ "frame": 10, "type": "key", "key": "Escape" })", 2.0},
        // Paused in frame 20, time stands from frame 21; resumed in frame 50, it runs from 51.
        PauseCase{"EscapeAgainResumes",
                  R"({ "frame": 10, "type": "key", "key": "Escape" },
                     { "frame": 20, "type": "key", "key": "Escape" },
                     { "frame": 50, "type": "key", "key": "Escape" })",
                  2.0 - 30 * 0.02},
        // The RESUME button's middle on the 540 x 960 screen; the click lands on the release.
        PauseCase{"ResumeButtonResumes",
                  R"({ "frame": 10, "type": "key", "key": "Escape" },
                     { "frame": 20, "type": "key", "key": "Escape" },
                     { "frame": 50, "type": "down", "position": [270, 425] },
                     { "frame": 51, "type": "up", "position": [270, 425] })",
                  2.0 - 31 * 0.02}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Ended from outside in the middle of a run, the game still writes every saved model: the next
// run starts at the level the first one was playing.
TEST(AutoplayScenario, ASigtermInTheMiddleOfARunSavesWhereThePlayerIs) {
    const auto data = engine::test::ScratchDir() / "data";
    engine::test::RunningProcess game(kGame, {"--headless", "--fixed-dt", "0.02", "--autoplay",
                                              "--level", "2", "--data-dir", data.string()});
    ASSERT_TRUE(game.WaitForOutput("Level after load: scenes/levels/Level2.scene.json", 60s))
        << game.Wait(0ms).errors;
    game.Signal(SIGTERM);
    const auto stopped = game.Wait(60s);
    ASSERT_EQ(stopped.exitCode, 0) << stopped.errors;
    EXPECT_NE(stopped.out.find("SaveSystem: Next Saves is saved: \nSTATIC_CONTAINER\nDataModels\n"),
              std::string::npos)
        << stopped.out;

    const auto next = RunProcess(
        kGame, {"--headless", "--frames", "8", "--fixed-dt", "0.02", "--data-dir", data.string()});
    ASSERT_EQ(next.exitCode, 0) << next.errors;
    EXPECT_NE(next.out.find("Level before load: scenes/levels/Level2.scene.json"),
              std::string::npos)
        << next.out;
}

} // namespace
