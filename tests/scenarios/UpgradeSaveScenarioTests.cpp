// Bought upgrades outlive the process: a run that taps the size upgrade with exactly its price
// quits with no money left, and the save holds the bigger start count and the next level and
// price of the upgrade for the run after it.
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

// Model and member ids of the shipped data models.
constexpr const char* kPlayerProgress = "9d8c7b6a-5f4e-4d3c-8b2a-1f0e9d8c7b6a";
constexpr const char* kMoney = "3f6a1c2e-8b4d-4f7a-a1e2-9c0d5b6e7f81";
constexpr const char* kHoleRun = "2978a546-d864-5da8-a3b4-fd7b898c46e2";
constexpr const char* kStartBatteries = "3ba20f0e-c45b-5627-b9ef-440be9135fb0";

// The saved int of a member.
nlohmann::json* Member(nlohmann::json& save, const std::string& model, const std::string& id) {
    for (auto& entry : save["Entry[]"])
        if (entry["key"] == model)
            for (auto& member : entry["value"]["MemberSave[]"])
                if (member["guid"] == id) return &member["data"]["Int32"];
    return nullptr;
}

nlohmann::json Dump(const std::filesystem::path& file) {
    auto dump = engine::test::RunProcess(KORVANE_TOOL_EXE, {"save", "dump", file.string()});
    EXPECT_EQ(dump.exitCode, 0) << dump.errors;
    return nlohmann::json::parse(dump.out);
}

TEST(UpgradeSaveScenario, ASizeUpgradeBoughtWithExactMoneyIsKeptAcrossARestart) {
    auto data = engine::test::ScratchDir() / "data";
    auto file = data / "saves/save/DataModels.save";
    std::vector<std::string> run = {"--headless", "--frames",   "30",         "--fixed-dt",
                                    "0.02",       "--data-dir", data.string()};
    auto first = engine::test::RunProcess(BATTERY_HOLE_EXE, run);
    ASSERT_EQ(first.exitCode, 0) << first.errors;

    nlohmann::json save = Dump(file);
    ASSERT_NE(Member(save, kPlayerProgress, kMoney), nullptr) << save.dump(2);
    ASSERT_NE(Member(save, kHoleRun, kStartBatteries), nullptr)
        << "the start count is saved: " << save.dump(2);
    const int startBefore = Member(save, kHoleRun, kStartBatteries)->get<int>();
    *Member(save, kPlayerProgress, kMoney) = 50; // the shipped size price
    std::ofstream(data / "edited.json") << save.dump();
    auto write = engine::test::RunProcess(
        KORVANE_TOOL_EXE, {"save", "write", (data / "edited.json").string(), file.string()});
    ASSERT_EQ(write.exitCode, 0) << write.errors;

    // The size button is in the lower left of the 540x960 screen.
    std::ofstream(data / "tap.json") << R"({ "events": [
        { "frame": 10, "type": "down", "position": [150, 135] },
        { "frame": 11, "type": "up", "position": [150, 135] } ] })";
    std::vector<std::string> tapping = run;
    tapping.insert(tapping.end(), {"--input-script", (data / "tap.json").string()});
    auto second = engine::test::RunProcess(BATTERY_HOLE_EXE, tapping);
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_NE(second.out.find("Haptics: SoftImpact"), std::string::npos) << second.out;

    nlohmann::json after = Dump(file);
    EXPECT_EQ(*Member(after, kPlayerProgress, kMoney), 0);
    EXPECT_EQ(*Member(after, kHoleRun, kStartBatteries), startBefore + 2)
        << "two batteries more per size upgrade";
}

} // namespace
