// A tester's use of the debug panel in the real game, driven by an input script: three fingers
// open it, a tap on CONSOLE shows the lines the game logged, a tap on COMMANDS and one on
// ADD MONEY change the money the top strip shows and the save keeps. Screenshots (SDL's
// offscreen driver) show what the player sees at each point.
#include "engine/render/PngFile.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"
#include "tests/visual/ImagePixels.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::test::CountPixels;
using engine::test::PixelFromTop;
using engine::test::Rgb;

// Model and member ids of the shipped data models.
constexpr const char* kPlayerProgress = "9d8c7b6a-5f4e-4d3c-8b2a-1f0e9d8c7b6a";
constexpr const char* kMoney = "3f6a1c2e-8b4d-4f7a-a1e2-9c0d5b6e7f81";

// Script positions are pixels from the bottom left of the 540 x 960 window: the tabs' row is at
// y 801 (CONSOLE at x 419, COMMANDS at x 94), ADD MONEY at (105, 700).
constexpr const char* kScript = R"({ "events": [
    { "frame": 10, "type": "down", "id": 1, "position": [100, 500] },
    { "frame": 10, "type": "down", "id": 2, "position": [200, 500] },
    { "frame": 10, "type": "down", "id": 3, "position": [300, 500] },
    { "frame": 12, "type": "up", "id": 1, "position": [100, 500] },
    { "frame": 12, "type": "up", "id": 2, "position": [200, 500] },
    { "frame": 12, "type": "up", "id": 3, "position": [300, 500] },
    { "frame": 20, "type": "down", "position": [419, 801] },
    { "frame": 21, "type": "up", "position": [419, 801] },
    { "frame": 30, "type": "down", "position": [94, 801] },
    { "frame": 31, "type": "up", "position": [94, 801] },
    { "frame": 40, "type": "down", "position": [105, 700] },
    { "frame": 41, "type": "up", "position": [105, 700] } ] })";

class DebugPanelScenario : public ::testing::Test {
protected:
    const std::filesystem::path folder = engine::test::ScratchDir();

    // Runs the script up to that frame in a fresh data directory and reads the last frame.
    engine::Image RunTo(int frame, engine::test::ProcessResult* result = nullptr) {
        const auto name = "frame" + std::to_string(frame);
        std::ofstream(folder / "script.json") << kScript;
        auto run = engine::test::RunProcess(
            "env", {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0", "timeout", "120",
                    BATTERY_HOLE_EXE, "--window", "540x960", "--frames", std::to_string(frame),
                    "--fixed-dt", "0.02", "--data-dir", (folder / (name + "-data")).string(),
                    "--input-script", (folder / "script.json").string(), "--screenshot",
                    (folder / (name + ".png")).string()});
        EXPECT_EQ(run.exitCode, 0) << run.out << run.errors;
        if (result) *result = run;
        return engine::ReadPng(folder / (name + ".png"));
    }
    int SavedMoney(int frame) {
        auto file =
            folder / ("frame" + std::to_string(frame) + "-data") / "saves/save/DataModels.save";
        auto dump = engine::test::RunProcess(KORVANE_TOOL_EXE, {"save", "dump", file.string()});
        EXPECT_EQ(dump.exitCode, 0) << dump.errors;
        auto save = nlohmann::json::parse(dump.out);
        for (auto& entry : save["Entry[]"])
            if (entry["key"] == kPlayerProgress)
                for (auto& member : entry["value"]["MemberSave[]"])
                    if (member["guid"] == kMoney) return member["data"]["Int32"].get<int>();
        ADD_FAILURE() << "no money in " << save.dump(2);
        return -1;
    }
};

const auto kLight = [](Rgb p) { return p.r > 190 && p.g > 190 && p.b > 190; };
const auto kYellow = [](Rgb p) { return p.r > 200 && p.g > 160 && p.b < 120; };

TEST_F(DebugPanelScenario, ThreeFingersOpenItTheConsoleShowsTheGamesLogAndAddMoneyPays) {
    // Frame 28: the console tab, its list (x 28 to 512, y 225 to 715) holding the level's load
    // lines as light text rows, the red Clear button below it.
    const engine::Image console = RunTo(28);
    std::vector<int> rowsWithText;
    for (int y = 225; y < 715; ++y)
        if (CountPixels(console, 28, y, 512, y + 1, kLight) > 20) rowsWithText.push_back(y);
    EXPECT_GT(rowsWithText.size(), 20u) << "lines of text in the console's list";
    EXPECT_LT(rowsWithText.empty() ? 0 : rowsWithText.front(), 260) << "from its top";
    const Rgb clear{0x6B, 0x2A, 0x2A};
    EXPECT_GT(CountPixels(console, 40, 725, 500, 760,
                          [&](Rgb p) {
                              return std::abs(p.r - clear.r) < 14 && std::abs(p.g - clear.g) < 14 &&
                                     std::abs(p.b - clear.b) < 14;
                          }),
              5000)
        << "the Clear button";

    // Frame 38: back on COMMANDS, nothing bought yet; frame 60: ADD MONEY was pressed at 40.
    const engine::Image before = RunTo(38);
    engine::test::ProcessResult after;
    const engine::Image paid = RunTo(60, &after);
    EXPECT_NE(after.out.find("Debug panel: money 0 -> 1000"), std::string::npos) << after.out;
    int differing = 0;
    for (int y = 20; y < 68; ++y)
        for (int x = 276; x < 516; ++x)
            differing += kYellow(PixelFromTop(before, x, y)) != kYellow(PixelFromTop(paid, x, y));
    EXPECT_GT(differing, 100) << "the money text in the top strip changed";
    EXPECT_GT(CountPixels(paid, 276, 20, 516, 68, kYellow),
              CountPixels(before, 276, 20, 516, 68, kYellow))
        << "\"$1000\" takes more room than \"$0\"";
    EXPECT_EQ(SavedMoney(38), 0);
    EXPECT_EQ(SavedMoney(60), 1000) << "the quit save keeps the added money";
}

} // namespace
