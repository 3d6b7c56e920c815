// A designer adds menus under a group and runs `korvane-tool refresh-items`: the groups' _items
// list their children's menus and tabs again, only the lists that changed are rewritten, and the
// rest of the scene file stays as it was written.
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::test::ReadFileBytes;

// Needs no engine world: the tests judge the tool by its output and by the bytes of the scene
// files in a scratch copy.
class RefreshItemsToolScenario : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(engine::test::SourceDir() / "tests/scenarios/assets/refresh-items",
                              assets, std::filesystem::copy_options::recursive);
    }
    // `extra` narrows the run to one object; without it the tool goes through all groups of the
    // scene.
    engine::test::ProcessResult Tool(const std::string& scene,
                                     std::vector<std::string> extra = {}) {
        std::vector<std::string> arguments = {"refresh-items", (assets / scene).string(),
                                              "--assets", assets.string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return engine::test::RunProcess(KORVANE_TOOL_EXE, arguments);
    }

    std::filesystem::path assets = engine::test::ScratchDir() / "assets";
    const std::string menus = "scenes/Menus.scene.json";
};

TEST_F(RefreshItemsToolScenario, RewritesOnlyTheItemListsThatChanged) {
    const std::string original = ReadFileBytes(assets / menus);
    auto screens = Tool(menus, {"--object", "Screens"});
    ASSERT_EQ(screens.exitCode, 0) << screens.errors;
    EXPECT_EQ(screens.out,
              "scenes/Menus.scene.json: the MenuGroup of \"Screens\": _items \"Home\", \"Shop\", "
              "\"Offer\" (was \"Home\"); skipped \"Screens/Title\", without a Menu\n");
    // The expected file is the original with one list swapped, so a change to any other byte fails
    // the comparison. Shop is listed as `#shop`, the other two by a path below `#screens`. If the
    // old list were missing from the asset, `replace` would throw.
    std::string expected = original;
    const std::string before = R"("_items": ["#screens/Home"])";
    expected.replace(expected.find(before), before.size(),
                     R"("_items": ["#screens/Home", "#shop", "#screens/Offer"])");
    EXPECT_EQ(ReadFileBytes(assets / menus), expected) << "only that list changed";

    // Now without `--object`: Screens was refreshed by the first run and Tabs was already right,
    // so both report "already", and Popups is the one list left to fill.
    auto all = Tool(menus);
    ASSERT_EQ(all.exitCode, 0) << all.errors;
    EXPECT_EQ(all.out,
              "scenes/Menus.scene.json: the MenuGroup of \"Screens\": _items already \"Home\", "
              "\"Shop\", \"Offer\"; skipped \"Screens/Title\", without a Menu\n"
              "scenes/Menus.scene.json: the TabGroup of \"Tabs\": _items already \"HomeTab\", "
              "\"ShopTab\"\n"
              "scenes/Menus.scene.json: the MenuGroup of \"Popups\": _items \"Rate\" (was "
              "nothing)\n");
    const std::string written = ReadFileBytes(assets / menus);
    // Rate had no id that a reference could use, so the tool writes one into the menu itself as
    // well as into the group's list; the next check looks for the matching `#Rate`.
    EXPECT_NE(
        written.find(R"({ "name": "Rate", "id": "Rate", "components": [ { "type": "Menu" } ] })"),
        std::string::npos)
        << "a menu without an id to reach it by gets one\n"
        << written;
    EXPECT_NE(written.find(R"({ "type": "MenuGroup", "_items": ["#Rate"] })"), std::string::npos)
        << written;

    auto again = Tool(menus);
    EXPECT_EQ(again.exitCode, 0) << again.errors;
    // The report on the groups comes first, so only the closing message is compared.
    EXPECT_TRUE(
        again.out.ends_with("scenes/Menus.scene.json: nothing changed, the file is as it was\n"))
        << again.out;
    // Also shows that the id given to Rate is reused: a second one would change the file.
    EXPECT_EQ(ReadFileBytes(assets / menus), written);
}

TEST_F(RefreshItemsToolScenario, FaultsNameTheSceneAndTheObjectAndLeaveTheFileAsItWas) {
    std::ofstream(assets / "scenes/Plain.scene.json") << R"({"objects": [{"name": "Ground"}]})";
    // Valid JSON, unlike a syntax fault: it parses, and fails when `#nowhere` is looked up among
    // the ids of the scene.
    std::ofstream(assets / "scenes/Broken.scene.json")
        << R"({"objects": [{"name": "Screens", "components": [{"type": "MenuGroup", "_items": ["#nowhere"]}]}]})";
    struct Case {
        std::string scene;
        std::vector<std::string> extra;
        int exitCode;
        std::string message;
    };
    // The first two cases run on the copied Menus scene with a bad `--object`; the others fail
    // because of the scene file itself.
    const std::vector<Case> cases = {
        {menus,
         {"--object", "Nowhere"},
         2,
         "scenes/Menus.scene.json: no object \"Nowhere\" in the scene.\n"},
        {menus,
         {"--object", "Screens/Title"},
         2,
         "scenes/Menus.scene.json: \"Screens/Title\" has no MenuGroup or TabGroup.\n"},
        {"scenes/Plain.scene.json",
         {},
         2,
         "scenes/Plain.scene.json: no object of the scene has a MenuGroup or TabGroup.\n"},
        {"scenes/Broken.scene.json",
         {},
         2,
         "scenes/Broken.scene.json: object \"Screens (MenuGroup)\", field \"_items[0]\": nothing "
         "has the id \"nowhere\" in scenes/Broken.scene.json\n"},
        {"scenes/Missing.scene.json",
         {},
         2,
         "scenes/Missing.scene.json: the file cannot be opened\n"},
    };
    // Taken once before the loop and compared after it, so it covers both cases that name the
    // Menus scene.
    const std::string original = ReadFileBytes(assets / menus);
    for (const Case& c : cases) {
        // Names the scene and the last option in a failure, since several cases share the same
        // checks.
        SCOPED_TRACE(c.scene + (c.extra.empty() ? "" : " " + c.extra.back()));
        auto result = Tool(c.scene, c.extra);
        EXPECT_EQ(result.exitCode, c.exitCode);
        // The whole error text must match, down to the final newline, and nothing may go to the
        // normal output, so a failed run cannot look like a partial report.
        EXPECT_EQ(result.errors, c.message);
        EXPECT_EQ(result.out, "");
    }
    EXPECT_EQ(ReadFileBytes(assets / menus), original);
}

} // namespace
