/*
 * Runs the tool command that writes the game's debug buttons into the debug panel settings, and
 * checks both its output and the file it leaves. The tests cover an outdated list, absent
 * settings, the shipped settings and broken files. The fixture holds no game content, only an
 * assets folder with at most the settings file, because the buttons come from the tool itself. An
 * up-to-date or broken file must keep its bytes.
 */
#include "engine/assets/AssetStore.h"
#include "korvane/Debug/DebugPanelProjectSettings.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using engine::test::ReadFileBytes;
using engine::test::RunProcess;

// The game's own buttons (game/integrations/StaticDebugButtons.cpp), as the tool lists them.
const char* const kGameButtons =
    "Game Game.Scripts.Runtime.StaticDebugButtons.LogSaveFolder: any panel, tab \"Commands\", "
    "\"Files/Log save folder\"\n"
    "Game Game.Scripts.Runtime.StaticDebugButtons.LogDebugLogFile: any panel, tab \"Commands\", "
    "\"Files/Log debug log file\"\n"
    "Game Game.Scripts.Runtime.StaticDebugButtons.LogAnalyticsCounts: any panel, tab "
    "\"Commands\", \"Analytics/Log level counts\"\n";

// The number of buttons is written out in several expectations below, so adding a button to the
// game means changing kGameButtons, those counts and the shipped settings together.
class DebugButtonsTool : public ::testing::Test {
protected:
    std::filesystem::path assets = engine::test::ScratchDir() / "assets";
    std::filesystem::path settings = assets / "settings" / "DebugPanel.asset.json";

    void WriteSettings(const std::string& text) {
        std::filesystem::create_directories(settings.parent_path());
        std::ofstream(settings) << text;
    }
    engine::test::ProcessResult Run() {
        return RunProcess(KORVANE_TOOL_EXE, {"debug-buttons", "--assets", assets.string()});
    }
};

TEST_F(DebugButtonsTool, ListsTheGamesButtonsAndWritesOnlyTheListIntoTheSettings) {
    // The listed method is not among the game's buttons, so it must be gone afterwards: the list
    // is replaced, not added to.
    WriteSettings("{\n"
                  "    \"type\": \"DebugPanelProjectSettings\",\n"
                  "    \"guid\": \"6d2b7e41-93c8-4f5a-b0e7-1c4a9d3f8e26\",\n"
                  "    \"_staticBindedMethods\": [\n"
                  "        {\"assembly\": \"Game\", \"type\": \"Old\", \"method\": \"Gone\"}\n"
                  "    ]\n"
                  "}\n");
    auto result = Run();
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(result.out,
              std::string(kGameButtons) + "settings/DebugPanel.asset.json: wrote 3 operations\n");

    const std::string text = ReadFileBytes(settings);
    // Searching backwards from position 0 can match only at the start of the text, so this checks
    // that the file still begins with the same type, GUID and indentation.
    EXPECT_EQ(text.rfind("{\n    \"type\": \"DebugPanelProjectSettings\",\n"
                         "    \"guid\": \"6d2b7e41-93c8-4f5a-b0e7-1c4a9d3f8e26\",\n"
                         "    \"_staticBindedMethods\": [\n",
                         0),
              0u)
        << text;
    const nlohmann::json written = nlohmann::json::parse(text);
    const nlohmann::json entry = {{"assembly", "Game"},
                                  {"type", "Game.Scripts.Runtime.StaticDebugButtons"}};
    auto named = [&](const char* method) {
        nlohmann::json e = entry;
        e["method"] = method;
        return e;
    };
    // Arrays compare in order, so the entries must follow the order in which the tool prints the
    // buttons.
    EXPECT_EQ(written["_staticBindedMethods"],
              nlohmann::json::array(
                  {named("LogSaveFolder"), named("LogDebugLogFile"), named("LogAnalyticsCounts")}));

    // A second run finds nothing to change and must leave the file as it is.
    auto again = Run();
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_NE(again.out.find("already lists these 3 operations"), std::string::npos) << again.out;
    EXPECT_EQ(ReadFileBytes(settings), text);
}

TEST_F(DebugButtonsTool, AContentFolderWithoutTheSettingsGetsThemAndTheyLoad) {
    // The folder has to exist but stays empty; the tool creates the settings folder and file in
    // it.
    std::filesystem::create_directories(assets);
    auto result = Run();
    ASSERT_EQ(result.exitCode, 0) << result.errors;

    // Loading through the engine's own store shows that the new file is a valid asset, not merely
    // valid JSON.
    engine::AssetStore store;
    store.LoadAll(assets);
    auto* loaded = korvane::Debug::DebugPanelProjectSettings::Get();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->_staticBindedMethods.size(), 3u);
    store.Clear();
}

TEST_F(DebugButtonsTool, TheShippedSettingsListEveryButtonOfTheGame) {
    // Works on a copy, as the tool would rewrite a list that is out of date. This test fails when
    // a button is added to the game but the shipped settings are not brought up to date.
    WriteSettings(ReadFileBytes(engine::test::AssetsDir() / "settings" / "DebugPanel.asset.json"));
    auto result = Run();
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_NE(result.out.find("already lists these 3 operations"), std::string::npos)
        << "run korvane-tool debug-buttons: " << result.out;
}

TEST_F(DebugButtonsTool, ABrokenSettingsFileIsNamedWithItsLineAndLeftAlone) {
    struct Case {
        const char* what;
        const char* text;
        const char* expected; // the start of the error
    };
    const Case cases[] = {
        {"broken JSON", "{\n  \"type\": \"DebugPanelProjectSettings\",\n  \"guid\": \n}\n",
         "settings/DebugPanel.asset.json"},
        {"another type", "{\n  \"type\": \"PoolingProjectSettings\"\n}\n",
         "settings/DebugPanel.asset.json:2: \"type\" must be \"DebugPanelProjectSettings\""},
        {"not a list",
         "{\n  \"type\": \"DebugPanelProjectSettings\",\n  \"guid\": \"x\",\n"
         "  \"_staticBindedMethods\": 3\n}\n",
         "settings/DebugPanel.asset.json:4: "},
        {"an unknown field",
         "{\n  \"type\": \"DebugPanelProjectSettings\",\n\n  \"buttons\": []\n}\n",
         "settings/DebugPanel.asset.json:4: "},
        {"not an object", "[]\n", "settings/DebugPanel.asset.json:1: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSettings(c.text);
        auto result = Run();
        EXPECT_EQ(result.exitCode, 2);
        // The error must begin with the expected text, so the path is given relative to the assets
        // folder.
        EXPECT_EQ(result.errors.rfind(c.expected, 0), 0u) << result.errors;
        // A refused file is not repaired or replaced, so hand-made edits in it survive.
        EXPECT_EQ(ReadFileBytes(settings), c.text);
    }
    // The syntax fault names its line too.
    WriteSettings(cases[0].text);
    EXPECT_NE(Run().errors.find("line 4"), std::string::npos);
}

} // namespace
