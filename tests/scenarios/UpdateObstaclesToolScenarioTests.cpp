// A designer changes the spacing of obstacle lines and runs `korvane-tool update-obstacles`:
// lines get the obstacles their paths hold, misplaced ones are moved, extra ones removed, and
// the rest of the scene file stays as it was written.
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::test::ReadFileBytes;

// Each test works on its own copy of a small asset folder, so the tool can rewrite the scene file
// while the source stays as it is.
class UpdateObstaclesToolScenario : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(engine::test::SourceDir() / "tests/scenarios/assets/update-obstacles",
                              assets, std::filesystem::copy_options::recursive);
    }
    engine::test::ProcessResult Tool(const std::string& scene,
                                     std::vector<std::string> extra = {}) {
        // The scene goes in as a full path, yet the messages name it relative to the assets
        // folder, as in "scenes/Level.scene.json".
        std::vector<std::string> arguments = {"update-obstacles", (assets / scene).string(),
                                              "--assets", assets.string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return engine::test::RunProcess(KORVANE_TOOL_EXE, arguments);
    }
    // Replaces the one occurrence of `from` in the level file.
    void EditLevel(const std::string& from, const std::string& to) {
        std::string text = ReadFileBytes(assets / level);
        // Without this check a missing text would give replace the position npos, and it would
        // throw instead of naming the text.
        ASSERT_NE(text.find(from), std::string::npos) << from;
        text.replace(text.find(from), from.size(), to);
        std::ofstream(assets / level) << text;
    }

    std::filesystem::path assets = engine::test::ScratchDir() / "assets";
    const std::string level = "scenes/Level.scene.json";
};

TEST_F(UpdateObstaclesToolScenario, WritesOnlyTheObstaclesThatChanged) {
    const std::string original = ReadFileBytes(assets / level);
    auto negatives = Tool(level, {"--object", "Negatives"});
    ASSERT_EQ(negatives.exitCode, 0) << negatives.errors;
    EXPECT_EQ(negatives.out, "scenes/Level.scene.json: the NegativeObjectsLine of \"Negatives\" "
                             "holds 2 obstacles, 2 removed\n");
    // This string follows the file through the test: each run's change is made here by hand and
    // then compared byte for byte, so any reformatting elsewhere in the scene fails.
    std::string expected = original;
    // The text starts with the comma after the entry before it, so erasing it leaves that entry
    // last in its array with no trailing comma.
    const std::string removed =
        ",\n        { \"template\": \"templates/Negative.template.json\", \"position\": [0, 0, 7] "
        "},\n        { \"template\": \"templates/Negative.template.json\", \"position\": [0, 0, 9] "
        "}";
    ASSERT_NE(expected.find(removed), std::string::npos);
    expected.erase(expected.find(removed), removed.size());
    EXPECT_EQ(ReadFileBytes(assets / level), expected) << "only the last two negatives went";

    // Without --object the tool handles each obstacle line of the scene. The negatives were
    // settled by the first run, so their report has no change count.
    auto all = Tool(level);
    ASSERT_EQ(all.exitCode, 0) << all.errors;
    EXPECT_EQ(all.out, "scenes/Level.scene.json: the BatteryLine of \"Batteries\" holds 3 "
                       "obstacles, 1 added, 1 moved\n"
                       "scenes/Level.scene.json: the NegativeObjectsLine of \"Negatives\" holds "
                       "2 obstacles\n");
    // The closing brace is part of the searched text, so the replacement can both move the battery
    // from [1, 0, 4] to [0, 0, 3] and put a new entry at z 6 behind it. The new entry is spread
    // over several lines with its keys in alphabetical order, while the moved one keeps its layout
    // and changes only its position.
    const std::string moved = R"("position": [1, 0, 4] })";
    expected.replace(expected.find(moved), moved.size(), R"("position": [0, 0, 3] },
        {
          "position": [0, 0, 6],
          "rotation": [0, 0, 0],
          "template": "templates/Battery.template.json"
        })");
    EXPECT_EQ(ReadFileBytes(assets / level), expected)
        << "the misplaced battery moved and a third one was added after it";

    // A run on the tool's own result must find nothing to do, so the positions it wrote have to
    // read back as the ones it computes.
    auto again = Tool(level);
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_TRUE(
        again.out.ends_with("scenes/Level.scene.json: nothing changed, the file is as it was\n"))
        << again.out;
    EXPECT_EQ(ReadFileBytes(assets / level), expected);
}

TEST_F(UpdateObstaclesToolScenario, ALineTheGameWouldRefuseIsRefusedWithTheSameMessage) {
    EditLevel(R"("_distance": 5)", R"("_distance": 0)");
    // The battery line of this scene still needs a move and an addition, so an unchanged file also
    // shows that a fault in one line holds back the changes to the others.
    const std::string broken = ReadFileBytes(assets / level);
    auto refused = Tool(level);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(ReadFileBytes(assets / level), broken) << "nothing is written";

    // The scene list leads validate to the edited level, so both commands meet the same fault and
    // their whole error texts can be compared.
    std::ofstream(assets / "build.json") << R"({"scenes": ["scenes/Level.scene.json"]})";
    auto validate =
        engine::test::RunProcess(KORVANE_TOOL_EXE, {"validate", "--assets", assets.string()});
    EXPECT_EQ(validate.exitCode, 2);
    EXPECT_EQ(refused.errors, validate.errors);
    EXPECT_NE(refused.errors.find("NegativeObjectsLine._distance"), std::string::npos)
        << refused.errors;
}

TEST_F(UpdateObstaclesToolScenario, FaultsNameTheSceneAndTheObjectAndLeaveTheFileAsItWas) {
    // One scene has an object with no components, the other a BatteryLine without its _path, so
    // the first lacks a line to update and the second has one that cannot be used.
    std::ofstream(assets / "scenes/Plain.scene.json") << R"({"objects": [{"name": "Ground"}]})";
    std::ofstream(assets / "scenes/Pathless.scene.json")
        << R"({"objects": [{"name": "Row", "components": [{"type": "BatteryLine"}]}]})";
    struct Case {
        std::string scene;
        std::vector<std::string> extra;
        // An empty message marks the case that is checked for a substring. The others must equal
        // the whole error text, with its final newline.
        std::string message;
    };
    const std::vector<Case> cases = {
        {level,
         {"--object", "Nowhere"},
         "scenes/Level.scene.json: no object \"Nowhere\" in the scene.\n"},
        {level,
         {"--object", "Ground"},
         "scenes/Level.scene.json: \"Ground\" has no obstacle line (BatteryLine or "
         "NegativeObjectsLine).\n"},
        {"scenes/Plain.scene.json",
         {},
         "scenes/Plain.scene.json: no object of the scene has an obstacle line (BatteryLine or "
         "NegativeObjectsLine).\n"},
        {"scenes/Pathless.scene.json", {}, ""}, // checked below: names BatteryLine._path
    };
    const std::string original = ReadFileBytes(assets / level);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + (c.extra.empty() ? "" : " " + c.extra.back()));
        auto result = Tool(c.scene, c.extra);
        EXPECT_EQ(result.exitCode, 2);
        if (c.message.empty())
            EXPECT_NE(result.errors.find("BatteryLine._path"), std::string::npos) << result.errors;
        else
            EXPECT_EQ(result.errors, c.message);
        EXPECT_EQ(result.out, "");
    }
    // The two cases run on the level itself must leave it byte for byte the same.
    EXPECT_EQ(ReadFileBytes(assets / level), original);
}

} // namespace
