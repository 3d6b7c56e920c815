/*
 * Starts the game headless twice over one data directory and checks from its printed output which
 * level each run is about to load. Between the runs the tool dumps the save to JSON, one level
 * GUID in it is swapped, and the tool writes it back. The steps depend on their order, as each
 * uses the file the previous one left.
 */
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

constexpr const char* kProgressModel = "a74f0a5d-8b8b-4b59-9c59-8940cef931f5";
constexpr const char* kNextLevelMember = "a0e5bc6c-f5f9-462b-892f-0728f7c57bc5";
constexpr const char* kLevel1 = "ef45a082-9bb6-4f15-bcc6-f86c2315eb7c";
constexpr const char* kLevel2 = "34dd29fe-fe2a-49cb-9e85-bde4d80567fa";

// Returns a reference into the caller's document, so assigning to the result edits the save
// itself. A missing key reads as null and loops zero times, which ends in the throw.
nlohmann::json& NextLevel(nlohmann::json& save) {
    for (auto& entry : save["Entry[]"])
        if (entry["key"] == kProgressModel)
            for (auto& member : entry["value"]["MemberSave[]"])
                if (member["guid"] == kNextLevelMember) return member["data"];
    throw std::runtime_error("the save holds no next-level member");
}

// The level the player is on is written into the data-model save by one run and read by the next;
// a designer can move it with the save tool in between.
TEST(LevelSaveScenario, TheNextRunStartsAtTheLevelTheSaveNames) {
    // Must hold no save at first, because the first run is expected to report default values.
    auto data = engine::test::ScratchDir() / "data";
    auto file = data / "saves/save/DataModels.save";
    // Both runs share these arguments: 8 frames of 0.02 s, 0.16 s of fixed steps.
    std::vector<std::string> run = {"--headless", "--frames",   "8",          "--fixed-dt",
                                    "0.02",       "--data-dir", data.string()};

    auto first = engine::test::RunProcess(BATTERY_HOLE_EXE, run);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    EXPECT_NE(first.out.find("DataModels WITH DEFAULT VALUE"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("Level before load: scenes/levels/Level1.scene.json"),
              std::string::npos)
        << first.out;

    auto dump = engine::test::RunProcess(KORVANE_TOOL_EXE, {"save", "dump", file.string()});
    ASSERT_EQ(dump.exitCode, 0) << dump.errors;
    nlohmann::json save = nlohmann::json::parse(dump.out);
    EXPECT_EQ(NextLevel(save), kLevel1);
    NextLevel(save) = kLevel2;
    std::ofstream(data / "edited.json") << save.dump();
    // Overwrites the same file the second run reads.
    auto write = engine::test::RunProcess(
        KORVANE_TOOL_EXE, {"save", "write", (data / "edited.json").string(), file.string()});
    ASSERT_EQ(write.exitCode, 0) << write.errors;

    auto second = engine::test::RunProcess(BATTERY_HOLE_EXE, run);
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_NE(second.out.find("SaveSystem: Next Saves is loaded: \nSTATIC_CONTAINER\nDataModels\n"),
              std::string::npos)
        << second.out;
    EXPECT_NE(second.out.find("Level before load: scenes/levels/Level2.scene.json"),
              std::string::npos)
        << second.out;
}

} // namespace
