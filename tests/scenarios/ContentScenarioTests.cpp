/*
 * Feeds the same altered content to the game and to the validator and expects the same verdict
 * from both. Each case starts from a fresh copy of the shipped assets, makes one change and then
 * runs both programs. Sound content must give exit code 0 from each; a fault must give 2 and the
 * same message, with the game stopping before it starts.
 */
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

using engine::test::RunProcess;

// Content faults that used to pass the validator and then fail, or crash, in the game: the game
// and `korvane-tool validate` must agree on every one.
class ContentScenario : public ::testing::Test {
protected:
    // A subfolder of the scratch directory, so the game's data directory can sit beside it,
    // outside the content being checked and untouched by Reset().
    std::filesystem::path assets = engine::test::ScratchDir() / "assets";

    // The old copy goes first: a recursive copy without an overwrite option fails on files that
    // exist, and files added by the previous case would otherwise stay.
    void Reset() {
        std::filesystem::remove_all(assets);
        std::filesystem::copy(engine::test::AssetsDir(), assets,
                              std::filesystem::copy_options::recursive);
    }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((assets / relative).parent_path());
        std::ofstream(assets / relative) << text;
    }
    // Changes the first occurrence only, and the text must match the file to the letter, spaces
    // and line breaks included. When shipped content is reworded, the assertion here points at the
    // case that needs the new text.
    void Replace(const std::string& relative, const std::string& from, const std::string& to) {
        std::string text = engine::test::ReadFileBytes(assets / relative);
        auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " not in " << relative;
        Write(relative, text.replace(at, from.size(), to));
    }
    engine::test::ProcessResult Play() {
        return RunProcess(BATTERY_HOLE_EXE, {"--headless", "--frames", "5", "--fixed-dt", "0.02",
                                             "--assets", assets.string(), "--data-dir",
                                             (assets.parent_path() / "data").string()});
    }
    engine::test::ProcessResult Validate() {
        return RunProcess(KORVANE_TOOL_EXE, {"validate", "--assets", assets.string()});
    }
};

// Builds the text directly, opening all levels and then closing them; DeepScene(1) gives one
// object with an empty list of children. Each level adds an object and an array, so 20,000 levels
// nest about 40,000 deep in JSON, far past the limit of 256.
std::string DeepScene(int levels) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < levels; ++i) text += R"({"name": "N", "children": [)";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text + "]}";
}

TEST_F(ContentScenario, TheGameAndTheValidatorAcceptAndRefuseTheSameContent) {
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* message; // empty when the content is sound
    };
    // Messages are searched for as substrings, so a case may give only the beginning, as the one
    // on the shared scene GUID does. Positions in field names count from zero: "_nodes[1]" is the
    // second node of the graph.
    const Case cases[] = {
        {"an element template",
         [&] { Write("templates/Spare.template.json", R"({"name": "Spare"})"); }, ""},
        {"a scene nested 20,000 levels deep",
         [&] { Write("scenes/levels/Level3.scene.json", DeepScene(20000)); },
         "scenes/levels/Level3.scene.json: the JSON nests deeper than 256 levels"},
        {"a level handle whose scene is not in the build list",
         [&] {
             // The cut begins at the comma before the entry, so the list stays valid JSON and only
             // the missing scene is at fault.
             Replace("build.json", R"(,
    "scenes/levels/Level3.scene.json")",
                     "");
         },
         "levels/handles/Level3.asset.json: object \"Level3\", field \"_buildPath\": "
         "\"scenes/levels/Level3.scene.json\" is not a scene of the build list"},
        {"two levels of the graph with one scene GUID",
         [&] {
             Replace("levels/handles/Level2.asset.json", "34dd29fe-fe2a-49cb-9e85-bde4d80567fa",
                     "ef45a082-9bb6-4f15-bcc6-f86c2315eb7c");
         },
         "levels/Levels.asset.json: object \"Levels\", field \"_nodes[1]._sceneHandle\""},
        {"the interface's money bound to a member of another model",
         [&] {
             // The new target is written as a proper reference to a member; what is wrong is the
             // model it belongs to.
             Replace("scenes/Interface.scene.json", "models/PlayerProgress.asset.json#money",
                     "levels/LevelProgress.asset.json#completedLevels");
         },
         "scenes/Interface.scene.json: object \"Interface/SafeArea/Money\", field "
         "\"TextApplicator._textParts[0].property\": refers to \"completedLevels\""},
        {"a boss animation that goes to a state that does not exist",
         [&] { Replace("animators/Boss.asset.json", R"({ "to": "Idle")", R"({ "to": "Idel")"); },
         "animators/Boss.asset.json: object \"Boss\", field \"states[1].transitions[1].to\": "
         "the transition from \"Hit\" goes to \"Idel\", which is no state of the controller"},
        {"a gate of the first level without its label",
         [&] {
             Replace("scenes/levels/Level1.scene.json", R"("_textMeshPro": "#gatePlus5/Label")",
                     R"("_textMeshPro": null)");
         },
         "scenes/levels/Level1.scene.json: object \"GatePlus5\", field \"Gates._textMeshPro\": a "
         "gate needs the text of its label"},
        {"fog that ends before it starts",
         [&] {
             Replace("scenes/levels/Environment.scene.json", R"("fogEndDistance": 280)",
                     R"("fogEndDistance": 50)");
         },
         "scenes/levels/Environment.scene.json: object \"Render Settings\", field "
         "\"RenderSettings.fogEndDistance\": the fog must end further away than it starts"},
        {"a level graph naming a level handle that does not exist",
         [&] {
             Replace("levels/Levels.asset.json",
                     R"("_sceneHandle": "levels/handles/Level3.asset.json")",
                     R"("_sceneHandle": "levels/handles/Level33.asset.json")");
         },
         "levels/Levels.asset.json: object \"Levels\", field \"_nodes[2]._sceneHandle\": no "
         "asset has the path \"levels/handles/Level33.asset.json\""},
        {"a template the levels use with a field of the wrong kind",
         [&] {
             // The fault is reported against the template's own file, not against a level that
             // uses it.
             Replace("templates/Trap.template.json", R"("MinusBatteryValue": 3)",
                     R"("MinusBatteryValue": "three")");
         },
         "templates/Trap.template.json: object \"Trap (Trap)\", field \"MinusBatteryValue\": "
         "expected an integer, found a string"},
        {"a data model member with a value of the wrong kind",
         [&] { Replace("models/HoleRun.asset.json", R"("_value": 2.2)", R"("_value": "big")"); },
         "models/HoleRun.asset.json: object \"maxSize\", field \"_value\": expected a number, "
         "found a string"},
        {"a build list entry leaving the assets folder",
         [&] {
             // The path leads back to the very same file, since the copied folder is also named
             // "assets"; it is refused for its form, not for a missing scene.
             Replace("build.json", "\"scenes/Init.scene.json\"",
                     "\"../assets/scenes/Init.scene.json\"");
         },
         "build.json, field \"scenes[0]\": \"../assets/scenes/Init.scene.json\" goes up with "
         "\"..\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the previous case's change, so each message can only come from the current one.
        Reset();
        c.change();
        // An empty message marks content that both programs must accept.
        const bool sound = *c.message == '\0';
        auto game = Play();
        auto validate = Validate();
        EXPECT_EQ(game.exitCode, sound ? 0 : 2) << game.out << game.errors;
        EXPECT_EQ(validate.exitCode, sound ? 0 : 2) << validate.out << validate.errors;
        if (sound) {
            EXPECT_NE(game.out.find("ran 5 frames"), std::string::npos) << game.out << game.errors;
            continue;
        }
        // The game and the validator are held to one text, so a change to the wording of a message
        // has to reach both.
        EXPECT_NE(game.errors.find(c.message), std::string::npos) << game.errors;
        // Exactly one line: the first fault ends the run without a trail of follow-up errors.
        EXPECT_EQ(std::count(game.errors.begin(), game.errors.end(), '\n'), 1) << game.errors;
        EXPECT_EQ(game.out.find("started"), std::string::npos) << "nothing starts: " << game.out;
        EXPECT_NE(validate.errors.find(c.message), std::string::npos) << validate.errors;
    }
}

} // namespace
