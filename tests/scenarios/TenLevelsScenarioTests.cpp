// The whole game played by the autoplayer in one deterministic process: levels 1 to 10, then the
// graph's loop back to the second level, which counts on as level 11. The save holds the
// progress, the money and the upgrades, and a second process on the same data directory goes on
// at the saved level and spends the money on upgrades at the start screen.
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <iostream>
#include <regex>

namespace {

using engine::test::RunProcess;
using nlohmann::json;

// Model and member ids of the shipped data models.
constexpr const char* kLevelProgress = "a74f0a5d-8b8b-4b59-9c59-8940cef931f5";
constexpr const char* kNextLevel = "a0e5bc6c-f5f9-462b-892f-0728f7c57bc5";
constexpr const char* kCompletedLevels = "8d339e7d-8f14-4e58-a60d-63677b52c2a2";
constexpr const char* kPlayerProgress = "9d8c7b6a-5f4e-4d3c-8b2a-1f0e9d8c7b6a";
constexpr const char* kMoney = "3f6a1c2e-8b4d-4f7a-a1e2-9c0d5b6e7f81";
constexpr const char* kUpgrades = "32d520f8-69af-4968-a143-0b1864e6f718";
constexpr const char* kSizeLevel = "3e2ffd7f-f50f-44ed-a35d-e3ad461ba576";
constexpr const char* kLevel3 = "500b4394-8200-4ff1-985a-72eaa0cd8dff"; // its handle's GUID

std::string Scene(int level) {
    return "scenes/levels/Level" + std::to_string(level) + ".scene.json";
}

// A saved member's data (a string, or {"Int32": n}), or null when the save lacks it.
json Member(const json& save, const std::string& model, const std::string& member) {
    for (const auto& entry : save["Entry[]"])
        if (entry["key"] == model)
            for (const auto& saved : entry["value"]["MemberSave[]"])
                if (saved["guid"] == member) return saved["data"];
    return nullptr;
}

json DumpSave(const std::filesystem::path& data) {
    const auto dump = RunProcess(KORVANE_TOOL_EXE,
                                 {"save", "dump", (data / "saves/save/DataModels.save").string()});
    EXPECT_EQ(dump.exitCode, 0) << dump.errors;
    return json::parse(dump.out);
}

struct Played {
    int level;
    std::string scene;
    bool won;
    int money;
};

std::vector<Played> LevelsPlayed(const std::string& out) {
    std::vector<Played> played;
    const std::regex line("autoplay: level ([0-9]+) \\(([^)]+)\\) (won|lost): [^\n]* money "
                          "([0-9]+), [^\n]*\n");
    for (auto at = std::sregex_iterator(out.begin(), out.end(), line); at != std::sregex_iterator();
         ++at) {
        std::cout << at->str(); // the run's summary, level by level
        played.push_back({std::stoi((*at)[1]), (*at)[2], (*at)[3] == "won", std::stoi((*at)[4])});
    }
    return played;
}

TEST(TenLevelsScenario, TheAutoplayerPlaysEveryLevelAndTheNextRunGoesOnFromTheSave) {
    const auto data = engine::test::ScratchDir() / "data";
    const auto first = RunProcess(
        BATTERY_HOLE_EXE, {"--headless", "--fixed-dt", "0.02", "--autoplay", "--autoplay-levels",
                           "11", "--frames", "80000", "--data-dir", data.string()});
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    const std::vector<Played> played = LevelsPlayed(first.out);
    ASSERT_EQ(played.size(), 11u) << first.out.substr(first.out.size() - 3000);
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE("attempt " + std::to_string(i + 1));
        // Each level has to be won for the run to reach the next; after the tenth the graph
        // loops back to the second, and the number the screens show keeps counting.
        EXPECT_EQ(played[i].level, i + 1);
        EXPECT_EQ(played[i].scene, Scene(i < 10 ? i + 1 : 2));
        EXPECT_TRUE(played[i].won);
    }

    const json save = DumpSave(data);
    EXPECT_EQ(Member(save, kLevelProgress, kCompletedLevels)["Int32"], 11);
    EXPECT_EQ(Member(save, kLevelProgress, kNextLevel), kLevel3);
    EXPECT_EQ(Member(save, kPlayerProgress, kMoney)["Int32"], played.back().money);
    EXPECT_EQ(Member(save, kUpgrades, kSizeLevel)["Int32"], 1)
        << "the one start screen came with no money";

    const auto second =
        RunProcess(BATTERY_HOLE_EXE, {"--headless", "--fixed-dt", "0.02", "--autoplay", "--frames",
                                      "300", "--data-dir", data.string()});
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    const std::string loads = "Level before load: ";
    EXPECT_NE(second.out.find(loads + Scene(3)), std::string::npos) << second.out;
    EXPECT_EQ(second.out.find(loads), second.out.rfind(loads)) << "one level loads";
    EXPECT_NE(second.out.find("autoplay: level 12 (" + Scene(3) + ") under way"), std::string::npos)
        << second.out;
    const json resumed = DumpSave(data);
    EXPECT_GT(Member(resumed, kUpgrades, kSizeLevel)["Int32"].get<int>(), 1)
        << "the money bought upgrades at the start screen";
    EXPECT_LT(Member(resumed, kPlayerProgress, kMoney)["Int32"].get<int>(), played.back().money);
}

} // namespace
