// A player closes the game at every screen and starts it again: at the start menu, in the middle
// of a run, at a station, in the fight, at the lose screen and at the win screen, each by a
// normal quit, and at the start menu also by SIGTERM. One progression on one data directory goes
// through them in turn. After each quit the save must hold the money the game showed at the quit
// and every upgrade bought, a level only counts as completed once its win screen opened, and the
// next start opens the start menu of the level the save goes on with: a run in progress starts
// its level again, a win goes on to the next one.
#include "tests/scenarios/SavedProgress.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fstream>
#include <optional>
#include <regex>

namespace {

using namespace std::chrono_literals;
using engine::test::ProcessResult;
using engine::test::SavedInt;
using engine::test::SavedProgress;

constexpr const char* kMoney = "models/PlayerProgress.asset.json#money";
constexpr const char* kCompleted = "levels/LevelProgress.asset.json#completedLevels";
constexpr const char* kLevelNumber = "levels/LevelProgress.asset.json#levelNumber";
const std::string kLevel1 = "scenes/levels/Level1.scene.json";
const std::string kLevel2 = "scenes/levels/Level2.scene.json";

// The money the autoplayer saw when the game quit: on its end-screen summary line, or on the line
// of the level still under way. None when the autoplayer did not play.
std::optional<int> MoneyAtTheQuit(const std::string& out) {
    std::smatch found;
    const std::regex line("autoplay: level [0-9]+ \\([^)]+\\) (won|lost|under way at the last "
                          "frame)[^\n]*money ([0-9]+)");
    if (!std::regex_search(out, found, line)) return std::nullopt;
    return std::stoi(found[2].str());
}

double GameTimeOf(const std::string& out) {
    std::smatch found;
    const std::regex line("battery-hole: ran [0-9]+ frames, ([0-9.e+-]+) s of game time");
    return std::regex_search(out, found, line) ? std::stod(found[1].str()) : -1;
}

class RestartScenario : public ::testing::Test {
protected:
    std::filesystem::path root = engine::test::ScratchDir();
    std::filesystem::path data = root / "data";

    std::vector<std::string> Game(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(),
                         {"--headless", "--fixed-dt", "0.02", "--data-dir", data.string()});
        return arguments;
    }
    std::string Script(const std::string& name, const std::string& events) const {
        const auto file = root / (name + ".json");
        std::ofstream(file) << "{ \"events\": [" << events << "] }";
        return file.string();
    }

    // What the quit left must be what the player had: the money shown at the quit (or, without
    // the autoplayer, the money before), no upgrade lower than before, a level completed only
    // when it was won.
    SavedProgress ExpectKept(const ProcessResult& quit, const SavedProgress& before, bool won) {
        EXPECT_EQ(quit.exitCode, 0) << quit.errors;
        EXPECT_NE(
            quit.out.find("SaveSystem: Next Saves is saved: \nSTATIC_CONTAINER\nDataModels\n"),
            std::string::npos)
            << quit.out;
        SavedProgress after = engine::test::ReadSavedProgress(data);
        const std::optional<int> shown = MoneyAtTheQuit(quit.out);
        // A new player has the member's default (no save yet).
        const int moneyBefore = before.at(kMoney).is_null() ? engine::test::ShippedDefault(kMoney)
                                                            : SavedInt(before, kMoney);
        EXPECT_EQ(SavedInt(after, kMoney), shown ? *shown : moneyBefore);
        for (const char* upgrade :
             {"models/Upgrades.asset.json#sizeLevel", "models/Upgrades.asset.json#incomeLevel"})
            EXPECT_GE(SavedInt(after, upgrade), SavedInt(before, upgrade)) << upgrade;
        EXPECT_EQ(SavedInt(after, kCompleted),
                  std::max(SavedInt(before, kCompleted), 0) + (won ? 1 : 0));
        return after;
    }

    // The next start loads the level `scene` only, with its start menu open (the first Escape
    // closes it instead of pausing the game's time), and changes nothing of the saved progress.
    void ExpectRestartAt(const std::string& scene, const SavedProgress& saved) {
        const auto start = engine::test::RunProcess(
            BATTERY_HOLE_EXE,
            Game({"--frames", "100", "--input-script",
                  Script("escape", R"({ "frame": 10, "type": "key", "key": "Escape" })")}));
        ASSERT_EQ(start.exitCode, 0) << start.errors;
        const std::string loads = "Level before load: ";
        EXPECT_NE(start.out.find(loads + scene), std::string::npos) << start.out;
        EXPECT_EQ(start.out.find(loads), start.out.rfind(loads)) << "one level loads";
        EXPECT_NEAR(GameTimeOf(start.out), 2.0, 1e-9) << "the start menu was open: " << start.out;
        // The number of the level on screen is set as a level loads: after a win it still names
        // the won level until the next one loads.
        SavedProgress restarted = engine::test::ReadSavedProgress(data);
        EXPECT_EQ(SavedInt(restarted, kLevelNumber), SavedInt(restarted, kCompleted));
        restarted[kLevelNumber] = saved.at(kLevelNumber);
        EXPECT_EQ(restarted, saved);
    }
};

TEST_F(RestartScenario, QuittingAtEveryScreenKeepsTheProgressAndResumesAtTheRightLevel) {
    SavedProgress saved = engine::test::ReadSavedProgress(data);
    struct Quit {
        const char* screen;
        std::vector<std::string> arguments;
        bool won;
        const std::string& resumesAt;
    };
    // An unsteered run keeps running into the first level's first trap until no battery is left.
    const std::string unsteered = Script("unsteered", R"(
        { "frame": 5, "type": "down", "position": [270, 300] },
        { "frame": 6, "type": "move", "position": [270, 330] },
        { "frame": 7, "type": "up", "position": [270, 330] })");
    const std::vector<Quit> quits = {
        {"start menu", {"--frames", "30"}, false, kLevel1},
        {"mid-run", {"--autoplay", "--autoplay-quit-at", "run"}, false, kLevel1},
        {"station", {"--autoplay", "--autoplay-quit-at", "station"}, false, kLevel1},
        {"fight", {"--autoplay", "--autoplay-quit-at", "fight"}, false, kLevel1},
        {"lose screen", {"--frames", "1900", "--input-script", unsteered}, false, kLevel1},
        {"win screen", {"--autoplay", "--autoplay-levels", "1"}, true, kLevel2},
    };
    for (const Quit& quit : quits) {
        SCOPED_TRACE(std::string("quit at the ") + quit.screen);
        const auto result = engine::test::RunProcess(BATTERY_HOLE_EXE, Game(quit.arguments));
        saved = ExpectKept(result, saved, quit.won);
        ExpectRestartAt(quit.resumesAt, saved);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(SavedInt(saved, kMoney), 0) << "the stations and the chest paid";
    // Every run started once (the start menu's quit came before a first drag), the lost one
    // failed once (it was not retried), the won one completed.
    const auto report = engine::test::RunProcess(
        KORVANE_TOOL_EXE, {"analytics", "report", "--data-dir", data.string(), "--json"});
    ASSERT_EQ(report.exitCode, 0) << report.errors;
    EXPECT_EQ(nlohmann::json::parse(report.out)["levels"],
              nlohmann::json::parse(R"([{"level": 1, "started": 5, "failed": 1, "completed": 1,
                                         "failRate": 0.5}])"));

    // Closed from the terminal at the start menu of the second level.
    SCOPED_TRACE("SIGTERM at the start menu");
    engine::test::RunningProcess game(BATTERY_HOLE_EXE, Game({}));
    ASSERT_TRUE(game.WaitForOutput("Level after load: " + kLevel2, 60s)) << game.Wait(0ms).errors;
    game.Signal(SIGTERM);
    saved = ExpectKept(game.Wait(60s), saved, false);
    ExpectRestartAt(kLevel2, saved);
}

} // namespace
