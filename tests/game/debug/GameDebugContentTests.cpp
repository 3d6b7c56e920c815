// The game's debug commands on a panel loaded from a scene file with the shipped layout: what
// COMMANDS, LEVEL and SAVE hold, money that saturates, and commands with nothing to act on.
#include "engine/assets/SceneFile.h"
#include "engine/core/LogCapture.h"
#include "engine/loop/Time.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scenes.h"
#include "game/debug/GameDebugContent.h"
#include "korvane/Debug/DebugPanel.h"
#include "korvane/Debug/GroupElement.h"
#include "korvane/Debug/TabElement.h"
#include "korvane/MVVM/DataModelProperty.h"
#include "tests/support/ContentFolderTest.h"
#include "tests/support/DataModelJson.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace game::test {

using korvane::Debug::DebugPanel;
using korvane::Debug::GroupElement;
using korvane::Debug::TabElement;

// Each test builds a small content folder of its own and takes only the panel layout from the
// shipped assets, so the tab and button names checked below are those of the real layout.
class GameDebugContentTest : public engine::test::ContentFolderTest {
protected:
    // Constructed with the fixture, before a test body calls Load, so messages logged during
    // loading are captured as well as those from button presses.
    engine::LogCapture log;

    // Writes the three content files first, then loads the store, lists the scene in the build
    // settings and hands scene loading to the store, since the last step needs all of these.
    // `money` becomes the starting value of the progress model's property.
    DebugPanel& Load(int money) {
        WriteJson("build.json", {{"scenes", {"scenes/Debug.scene.json"}}});
        WriteJson(
            "models/Progress.asset.json",
            engine::test::DataModelJson("progress").Add("money", "IntProperty", money).ToJson());
        // The layout is named by its path in the assets folder instead of being copied into the
        // test's folder, so a change to the shipped layout reaches these tests at once.
        const auto layout = engine::test::AssetsDir() / "ui/debug/DebugPanel.layout.json";
        // GameDebugContent gets its money property and nothing else. The save test relies on
        // `_saveSystem` staying out of this scene, and the battery command on there being no other
        // object.
        WriteJson("scenes/Debug.scene.json",
                  {{"objects",
                    {{{"name", "Debug"},
                      {"components",
                       {{{"type", "UIDocument"}, {"sourceAsset", layout.string()}},
                        {{"type", "Logger"}},
                        {{"type", "GameDebugContent"},
                         {"_money", {{"_property", "models/Progress.asset.json#money"}}}},
                        {{"type", "DebugPanel"}}}}}}}});
        engine::Content::Load(store, root);
        engine::BuildSettings::SetScenes({"scenes/Debug.scene.json"});
        engine::SceneFile::UseAsContentLoader(store);
        engine::Scenes::LoadSceneImmediate("scenes/Debug.scene.json");
        return *engine::FindFirstObjectByType<DebugPanel>();
    }
    // Looks the property up by the same key that the scene gives to `_money`, so it reads the
    // value the command changed and not a copy held by the panel.
    int Money() {
        return store
            .Find<korvane::MVVM::DataModelProperty<int>>("models/Progress.asset.json#money")
            ->Value();
    }
    // Returns the first button whose text matches exactly, so "10" does not find a longer label. A
    // missing button throws with its text, which names the label in the test's failure.
    static engine::Button& ButtonIn(GroupElement& tab, const std::string& text) {
        for (auto* button : tab.Query<engine::Button>())
            if (button->text() == text) return *button;
        throw std::runtime_error("no button " + text);
    }
};

TEST_F(GameDebugContentTest, CommandsHoldTheTestersControlsAndAddMoneySaturates) {
    // The start is 2147483647 - 10 = 2147483637, so adding anything above 10 would pass the limit
    // of int.
    DebugPanel& panel = Load(std::numeric_limits<int>::max() - 10);
    // Query also finds groups nested inside other groups. The parent check keeps those directly in
    // the content container, in the order the query gives them.
    auto groupsOf = [](GroupElement& tab) {
        std::vector<std::string> names;
        for (auto* group : tab.contentContainer().Query<GroupElement>())
            if (group->parent() == &tab.contentContainer()) names.push_back(group->name());
        return names;
    };
    const auto commands = groupsOf(*panel.mainTabGroup());
    // Has to be an ASSERT: the range below takes two elements from the start and would run past
    // the end of a shorter list.
    ASSERT_GE(commands.size(), 2u);
    // Only the first two groups are fixed here, so more may follow them in COMMANDS. The LEVEL
    // list below is compared whole, and a group added there fails the test.
    EXPECT_EQ(std::vector<std::string>(commands.begin(), commands.begin() + 2),
              (std::vector<std::string>{"GroupMONEY", "GroupBATTERIES"}));
    TabElement* levelTab = TabElement::FirstOrDefault(*panel.tabsRoot(), "LEVEL");
    ASSERT_NE(levelTab, nullptr);
    GroupElement& level = levelTab->content();
    EXPECT_EQ(groupsOf(level),
              (std::vector<std::string>{"GroupLEVEL", "GroupTIME SCALE", "GroupVIEW"}));
    ASSERT_NE(TabElement::FirstOrDefault(*panel.tabsRoot(), "SAVE"), nullptr);

    // Raising `clicked` directly runs the button's handlers without any pointer input or layout
    // pass.
    ButtonIn(*panel.mainTabGroup(), "ADD MONEY").clicked.Invoke();
    EXPECT_EQ(Money(), std::numeric_limits<int>::max()) << "a sum past the limit stays there";
    // The message carries the amount before and after, so it shows the rise that really took
    // place, 10, and not the sum that was asked for.
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Debug panel: money 2147483637 -> 2147483647"));

    ButtonIn(level, "x4").clicked.Invoke();
    EXPECT_EQ(engine::Time::timeScale(), 4.0f);
    // The time scale is read through a static call and does not belong to this panel, so the test
    // asks for the normal speed again after x4. The result of this press is not checked.
    ButtonIn(level, "x1").clicked.Invoke();

    // The loaded scene holds only the Debug object, so the command finds no battery count and has
    // to answer with a warning instead of failing.
    ButtonIn(*panel.mainTabGroup(), "10").clicked.Invoke();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             "Debug panel: no battery count in the loaded level to set"));
}

TEST_F(GameDebugContentTest, TheSaveIsResetOnlyAfterTheQuestionIsAnswered) {
    DebugPanel& panel = Load(5);
    GroupElement& save = TabElement::FirstOrDefault(*panel.tabsRoot(), "SAVE")->content();
    engine::Button& yes = ButtonIn(save, "YES, RESET");
    // The `hidden` class sits on the element two levels above the YES button, so this depends on
    // the nesting in the layout. It is evaluated at each call and follows the presses between the
    // checks.
    auto questionShown = [&] { return !yes.parent()->parent()->ClassListContains("hidden"); };
    EXPECT_FALSE(questionShown());
    ButtonIn(save, "RESET SAVE").clicked.Invoke();
    EXPECT_TRUE(questionShown());
    ButtonIn(save, "NO").clicked.Invoke();
    EXPECT_FALSE(questionShown());
    // Asking again after NO shows that the refusal only closed the question and left the command
    // usable.
    ButtonIn(save, "RESET SAVE").clicked.Invoke();
    yes.clicked.Invoke();
    EXPECT_FALSE(questionShown());
    // YES closes the question even though no reset can follow. The error is also the evidence that
    // the answer reached the reset command.
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "Debug panel: GameDebugContent._saveSystem is not set"))
        << "this scene names no save system";
}

} // namespace game::test
