// The panel's start and frames: the tabs it builds, the building mistakes it reports and the
// toggles by key and by fingers.
#include "DebugPanelFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Label.h"
#include "korvane/Debug/ConsoleElement.h"
#include "korvane/Debug/StyleClasses.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace korvane::Debug::test {

namespace {

// Looks at the style class and not at the computed layout, so it can be used without a layout
// pass.
bool Hidden(const engine::VisualElement& element) {
    return element.ClassListContains(StyleClasses::hidden);
}

} // namespace

// A toggle by fingers starts a wait, so that a touch held over several frames does not make the
// panel flicker. If the first toggle falls on frame F, the panel is still shown on F + 20 and
// hidden on F + 21.
TEST_F(DebugPanelTest, StartsHiddenWithCommandsSelectedAndThreeFingersShowItEveryTwentyFrames) {
    DebugPanel& panel = MakePanel();
    EXPECT_EQ(TabNames(panel), (std::vector<std::string>{"COMMANDS", "CONSOLE"}));
    EXPECT_TRUE(Tab(panel, "COMMANDS").IsSelected());
    EXPECT_FALSE(Tab(panel, "CONSOLE").IsSelected());
    EXPECT_TRUE(Hidden(*panel.consoleGroup())) << "the console's content waits for its tab";
    EXPECT_FALSE(panel.IsShown());

    PutFingers(2);
    world.Step(3);
    EXPECT_FALSE(panel.IsShown()) << "two fingers are not enough";
    PutFingers(3);
    world.Step();
    EXPECT_TRUE(panel.IsShown());
    world.Step(20);
    EXPECT_TRUE(panel.IsShown()) << "the fingers still down must wait 20 frames";
    // This is the 21st frame since the toggle: the 20 frames of waiting are over and the fingers
    // are still down.
    world.Step();
    EXPECT_FALSE(panel.IsShown()) << "21 frames after the first toggle the next one comes";
    // Lifting them matters: with three fingers still down, the 30 frames that follow would be
    // enough for another toggle.
    LiftFingers(3);
    world.Step(30);
    EXPECT_FALSE(panel.IsShown());
}

TEST_F(DebugPanelTest, TheHideKeyTogglesAndADisabledOptionDoesNot) {
    DebugPanel& panel = MakePanel();
    // The press and the release go into separate frames, so that the key is up again before the
    // next press and each call counts as one new press.
    auto press = [&](engine::KeyCode key) {
        engine::InputSystem::Current().Push(
            engine::InputEvent::Key(engine::InputEvent::Kind::KeyDown, key));
        world.Step();
        engine::InputSystem::Current().Push(
            engine::InputEvent::Key(engine::InputEvent::Kind::KeyUp, key));
        world.Step();
    };
    press(engine::KeyCode::Escape);
    EXPECT_TRUE(panel.IsShown());
    press(engine::KeyCode::Escape);
    EXPECT_FALSE(panel.IsShown());
    // Changed on a running panel: the option is looked at when the key arrives, not only at the
    // start.
    panel._baseSettings.hideButton.enabled = false;
    press(engine::KeyCode::Escape);
    EXPECT_FALSE(panel.IsShown());
}

TEST_F(DebugPanelTest, ProviderTabsComeBetweenTheMainTabAndTheConsoleAndANamedTabIsSelected) {
    // The first function fills the panel during its start, and the second adjusts its settings
    // before that start, which is why both settings below already take effect.
    DebugPanel& panel = MakePanel(
        [](DebugPanel& p) {
            // The scope object keeps the tab group open until the function returns, so the button
            // added next lands in "LEVEL".
            ContentProvider::TabGroup level(p, "LEVEL");
            p.AddButton("Reload", [] {});
        },
        [](DebugPanel& p) {
            p._baseSettings.selectTabWithNameAtStart.enabled = true;
            p._baseSettings.hideAtStart = false;
        });
    EXPECT_EQ(TabNames(panel), (std::vector<std::string>{"COMMANDS", "LEVEL", "CONSOLE"}));
    EXPECT_TRUE(Tab(panel, "CONSOLE").IsSelected()) << "selectTabWithNameAtStart names CONSOLE";
    EXPECT_FALSE(Tab(panel, "COMMANDS").IsSelected());
    EXPECT_TRUE(Hidden(*panel.mainTabGroup()));
    EXPECT_TRUE(panel.IsShown());
    GroupElement& levelGroup = Tab(panel, "LEVEL").content();
    ASSERT_NE(levelGroup.contentContainer().Q<engine::Button>("", StyleClasses::button), nullptr)
        << "the button went into the tab group, not the main one";
    // The count is taken from the content container, as that is where a group's added controls go.
    EXPECT_EQ(panel.mainTabGroup()->contentContainer().childCount(), 0);
}

TEST_F(DebugPanelTest, ClickingATabSelectsItAndHidesTheOthersContent) {
    DebugPanel& panel = MakePanel();
    auto& document = *panel.uiDocument();
    // The panel starts hidden, and hidden elements are not displayed, so it must be shown before
    // its tabs can have a place to click on.
    panel.ToggleDrawing();
    // Computes the rectangles now; without this pass the tab's centre read below would not be its
    // place on the screen.
    document.panel().Layout();
    TabElement& console = Tab(panel, "CONSOLE");
    engine::Vector2 centre = console.layout().center();
    // A click is a press and a release at the same point, sent through the document so that the
    // hit test is covered too.
    document.panel().PointerDown(centre);
    document.panel().PointerUp(centre);
    EXPECT_TRUE(console.IsSelected());
    EXPECT_FALSE(Tab(panel, "COMMANDS").IsSelected());
    EXPECT_TRUE(Hidden(*panel.mainTabGroup()));
    // The content of a tab that is not selected is disabled as well as hidden.
    EXPECT_FALSE(panel.mainTabGroup()->enabledSelf());
    EXPECT_FALSE(Hidden(*panel.consoleGroup()));
}

// Each row fills a panel wrongly and lists the exact errors expected, in order. A mistake must
// neither throw nor stop the start: "COMMANDS" is still selected and "CONSOLE" still added
// afterwards.
TEST_F(DebugPanelTest, BuildingMistakesAreLoggedAndThePanelGoesOn) {
    struct Case {
        const char* what;
        std::function<void(DebugPanel&)> populate;
        std::vector<std::string> errors;
    };
    const std::vector<Case> cases = {
        {"EndGroup inside a tab group with nothing open",
         [](DebugPanel& p) {
             p.BeginTabGroup("LEVEL");
             // With only the tab group open there is no group to end, so the call returns null and
             // the tab group stays the current one.
             EXPECT_EQ(p.EndGroup(), nullptr);
             EXPECT_EQ(p.GetCurrentGroup(), &Tab(p, "LEVEL").content()) << "nothing changed";
             p.EndTabGroup();
         },
         {"EndGroup called more times than BeginGroup"}},
        {"BeginTabGroup while a group is open",
         [](DebugPanel& p) {
             GroupElement& open = p.BeginGroup(GroupOptions::None, "Money");
             // Refused with a null result while "Money" is open; that group stays current, so it
             // can still be ended properly below.
             EXPECT_EQ(p.BeginTabGroup("LEVEL"), nullptr);
             EXPECT_EQ(p.GetCurrentGroup(), &open);
             // Closes "Money", so that the refused tab group is the only mistake logged in this
             // row.
             p.EndGroup();
         },
         {"BeginTabGroup can only be called inside of root group (When all child groups are "
          "closed)"}},
        {"a group left open and a tab group left open",
         [](DebugPanel& p) {
             // Neither is closed, and each gives its own error when the filling ends: first the
             // inner group, then the tab group.
             p.BeginTabGroup("LEVEL");
             p.BeginGroup(GroupOptions::Vertical);
         },
         {"EndGroup called less times than BeginGroup",
          "Tab group were not closed with EndTabGroup"}},
    };
    for (const Case& c : cases) {
        // Set up before the panel is made, because the errors are logged during its start. A new
        // capture per row keeps the rows' messages apart.
        engine::LogCapture log;
        DebugPanel& panel = MakePanel(c.populate);
        EXPECT_EQ(log.Messages(engine::LogType::Error), c.errors) << c.what;
        EXPECT_TRUE(Tab(panel, "COMMANDS").IsSelected()) << c.what << ": the start went on";
        EXPECT_NE(TabElement::FirstOrDefault(*panel.tabsRoot(), "CONSOLE"), nullptr) << c.what;
        // Takes this row's panel out of play before the next one is made.
        panel.gameObject().SetActive(false);
    }
}

TEST_F(DebugPanelTest, AMissingContainerIsLoggedAndStopsTheStart) {
    // Each container is left out in turn, so both lookups are covered and neither can hide behind
    // the other.
    for (const std::string missing : {"ContentContainer", "TabsContainer"}) {
        engine::LogCapture log;
        std::vector<std::string> containers;
        // Builds the list of containers the document will have, which is every name but the
        // missing one.
        for (std::string name : {"TabsContainer", "ContentContainer"})
            if (name != missing) containers.push_back(name);
        bool populated = false;
        DebugPanel& panel = MakePanel([&](DebugPanel&) { populated = true; }, {}, containers);
        EXPECT_EQ(log.Messages(engine::LogType::Error),
                  std::vector<std::string>{"Query element with name " + missing + " not found"});
        EXPECT_FALSE(populated) << missing;
        // Hiding belongs to the later part of the start. It never came to that, so the panel keeps
        // the shown state although hideAtStart was left as it was.
        EXPECT_TRUE(panel.IsShown()) << missing << ": a start that stopped hides nothing";
        panel.gameObject().SetActive(false);
    }
}

TEST_F(DebugPanelTest, ControlsGoIntoTheInnermostGroupWithTheirClasses) {
    int pressed = 0;
    bool toggled = false;
    int picked = -1;
    std::vector<std::string> choices = {"a", "b"};
    DebugPanel& panel = MakePanel([&](DebugPanel& p) {
        ContentProvider::Group outer(p, GroupOptions::Vertical, "Money");
        p.AddButton("add", [&] { ++pressed; });
        // Opened while "Money" is still open, so the row becomes its child, and the controls that
        // follow go into the row and not into "Money".
        ContentProvider::Group row(p, GroupOptions::Horizontal | GroupOptions::Borderless);
        p.AddRepeatButton(
            "more", [&] { ++pressed; }, 0.25f, 0.1f);
        p.AddToggle("overlay", true, [&](bool value) { toggled = value; });
        // The choices are passed as a function, not as a list, so that they can change while the
        // panel lives. The last argument is the index selected at first: 1 gives "b".
        p.AddDropdown(
            "speed", [&] { return choices; }, [&](int index) { picked = index; }, 1);
        p.AddLabel("fps");
    });
    GroupElement* money = panel.mainTabGroup()->Q<GroupElement>("GroupMoney");
    ASSERT_NE(money, nullptr);
    auto* add = money->contentContainer().Q<engine::Button>("", StyleClasses::button);
    ASSERT_NE(add, nullptr);
    add->clicked.Invoke();
    EXPECT_EQ(pressed, 1);

    // The row was given no label, so its name is just "Group".
    GroupElement* row = money->contentContainer().Q<GroupElement>("Group");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->ClassListContains(StyleClasses::borderless));
    EXPECT_TRUE(row->contentContainer().ClassListContains(StyleClasses::horizontalGroup));
    auto* repeat = row->Q<engine::RepeatButton>();
    ASSERT_NE(repeat, nullptr);
    // The delays are passed in seconds and kept in milliseconds: 0.25 becomes 250 and 0.1 becomes
    // 100.
    EXPECT_EQ(repeat->delay(), 250);
    EXPECT_EQ(repeat->interval(), 100);
    EXPECT_TRUE(repeat->ClassListContains(StyleClasses::button));

    auto* toggle = row->Q<engine::Toggle>("", StyleClasses::toggle);
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->value());
    toggle->SetValue(false);
    EXPECT_FALSE(toggled);
    toggled = true;

    auto* dropdown = row->Q<engine::DropdownField>("", StyleClasses::dropdown);
    ASSERT_NE(dropdown, nullptr);
    EXPECT_EQ(dropdown->value(), "b");
    // Replaced after the panel was built. The press below must fetch the new list, and only then
    // does index 2 exist, as the old list had two entries.
    choices = {"x", "y", "z"};
    engine::PointerEvent down{};
    dropdown->pointerDown.Invoke(down);
    EXPECT_EQ(dropdown->choices(), choices) << "the choices are fetched at every press";
    dropdown->SetIndex(2);
    EXPECT_EQ(picked, 2);

    auto* label = row->contentContainer().Q<engine::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "fps");
}

TEST_F(DebugPanelTest, AddingBeforeTheStartThrows) {
    engine::LogCapture log;
    // The empty container list stops the start early, which leaves the panel without a current
    // group to add to. The capture above takes the error this logs.
    DebugPanel& panel = MakePanel({}, {}, {});
    // A caller's mistake in the order of calls throws, unlike the building mistakes above, which
    // are logged and passed over.
    EXPECT_THROW(panel.AddButton("x", [] {}), engine::InvalidOperationException);
}

// Disabling empties the two containers but leaves them in the document, as they belong to it and
// are looked up again on enabling. The filling function runs once per enabling, so it has to be
// repeatable.
TEST_F(DebugPanelTest, DisablingTakesTheBuiltPartsDownAndEnablingBuildsThemAgain) {
    int populated = 0;
    DebugPanel& panel = MakePanel([&](DebugPanel& p) {
        ++populated;
        p.AddButton("add", [] {});
    });
    panel.SetEnabled(false);
    engine::VisualElement& root = *panel.uiDocument()->rootVisualElement();
    EXPECT_EQ(root.Q("TabsContainer")->childCount(), 0);
    EXPECT_EQ(root.Q("ContentContainer")->childCount(), 0);
    panel.SetEnabled(true);
    EXPECT_EQ(populated, 2);
    EXPECT_EQ(TabNames(panel), (std::vector<std::string>{"COMMANDS", "CONSOLE"}));
    // Building again also applies the start settings again, so the panel comes back hidden.
    EXPECT_FALSE(panel.IsShown());
}

TEST_F(DebugPanelTest, TheConsoleTabFollowsTheLoggerAndScrollsToTheEndAfterSelection) {
    // The list is laid out only while it is displayed, so the panel must not start hidden here.
    DebugPanel& panel = MakePanel({}, [](DebugPanel& p) { p._baseSettings.hideAtStart = false; });
    ASSERT_NE(panel.logger(), nullptr);
    EXPECT_TRUE(panel.logger()->enabled());
    // The test has no style sheet to give the list its room.
    panel.console()->listView().SetStyle([](engine::Style& style) { style.height = 400; });
    {
        // Keeps the 60 lines out of the test's output; the panel's logger still receives them.
        engine::LogCapture quiet;
        for (int i = 0; i < 60; ++i) engine::Log::Info("line " + std::to_string(i));
    }
    Tab(panel, "CONSOLE").Select();
    // The scroll does not happen inside Select but in the frames after it, once the list has had a
    // layout.
    world.Step(2);
    engine::ListView& list = panel.console()->listView();
    EXPECT_EQ(list.itemCount(), 60);
    // Rows out of view have no element, so a non-null result for index 59 shows that the list did
    // scroll to its end.
    auto* last = list.GetRootElementForIndex(59);
    ASSERT_NE(last, nullptr) << "the last entry is shown after the scroll";
    // The quotes are part of the logger's entry format, which wraps the text in them.
    EXPECT_NE(static_cast<engine::Label*>(last)->text().find("\"line 59\""), std::string::npos);

    panel.console()->clearButton().clicked.Invoke();
    EXPECT_TRUE(panel.logger()->Logs().empty());
}

TEST_F(DebugPanelTest, WithoutTheConsoleTabTheLoggerIsDisabled) {
    DebugPanel& panel = MakePanel({}, [](DebugPanel& p) { p._baseSettings.useConsoleTab = false; });
    EXPECT_EQ(TabNames(panel), std::vector<std::string>{"COMMANDS"});
    EXPECT_FALSE(panel.logger()->enabled());
}

TEST_F(DebugPanelTest, ABrokenStyleSheetIsReportedWithFileAndLineAndTheBuiltInLookStays) {
    const auto path = engine::test::ScratchDir() / "Broken.uss";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the panel reads it. The misspelt property stands on the second line, which is the
    // line the error must name.
    std::ofstream(path)
        << ".debug-panel-tab { color: white; }\n.debug-panel-button { colour: red; }\n";
    engine::StyleSheetAsset sheet;
    sheet.source = path.string();
    engine::LogCapture log;
    DebugPanel& panel = MakePanel({}, [&](DebugPanel& p) { p._currentStyleSheet = &sheet; });
    const auto errors = log.Messages(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path.generic_string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("line 2"), std::string::npos) << errors[0];
    // The message has to name the property itself, so that the author of the sheet can find it.
    EXPECT_NE(errors[0].find("colour"), std::string::npos) << errors[0];
    engine::UIDocument& document = *panel.uiDocument();
    document.panel().Layout();
    // The hidden class works through style rules, so a sheet that fails to load must not take
    // those rules away with it, or the panel would cover the screen from the start.
    EXPECT_FALSE(document.rootVisualElement()->IsDisplayed()) << "hidden still hides";
    panel.ToggleDrawing();
    document.panel().Layout();
    EXPECT_FALSE(panel.consoleGroup()->IsDisplayed()) << "the unselected tab's content too";
    EXPECT_TRUE(panel.mainTabGroup()->IsDisplayed());
}

} // namespace korvane::Debug::test
