// The static buttons a panel takes from the "DebugPanel" settings at its start: the tab, the
// groups of their path (made when allowed) and the label.
#include "DebugPanelFixture.h"
#include "engine/core/LogCapture.h"
#include "korvane/Debug/DebugButtonRegistration.h"
#include "korvane/Debug/DebugPanelProjectSettings.h"
#include "korvane/Debug/DebugPanelStaticBinder.h"

#include <gtest/gtest.h>

namespace korvane::Debug::test {

namespace {

// The registered methods are static and take no arguments, so they can report a press only through
// static state. Each appends its own name, which shows which method ran and in what order.
struct PanelButtons {
    static inline std::vector<std::string> pressed;
    static void Money() { pressed.push_back("Money"); }
    static void MoreMoney() { pressed.push_back("MoreMoney"); }
    static void Wherever() { pressed.push_back("Wherever"); }
    static void Unlabelled() { pressed.push_back("Unlabelled"); }
    static void Locked() { pressed.push_back("Locked"); }
};

constexpr const char* kLibrary = "tests.DebugPanel";
constexpr const char* kType = "tests.DebugPanel.PanelButtons";

KORVANE_DEBUG_BUTTON(PanelButtons, Money, kLibrary, kType,
                     DebugPanelButtonAttribute("level", "Cash/Add"));
// Differs from Money's "level" in case only and shares the "Cash" part of the path, so both should
// end up in one group of one tab.
KORVANE_DEBUG_BUTTON(PanelButtons, MoreMoney, kLibrary, kType,
                     DebugPanelButtonAttribute("LEVEL", "Cash/Add more"));
KORVANE_DEBUG_BUTTON(PanelButtons, Wherever, kLibrary, kType,
                     DebugPanelButtonAttribute("NoSuchTab", "Here"));
KORVANE_DEBUG_BUTTON(PanelButtons, Unlabelled, kLibrary, kType, DebugPanelButtonAttribute());
// Registered by hand because AllowToCreateGroups has to be changed on the attribute before it is
// handed over. The int exists only to run the lambda during static initialisation.
[[maybe_unused]] const int lockedRegistered = [] {
    DebugPanelButtonAttribute attribute("Commands", "Deep/Locked");
    attribute.AllowToCreateGroups = false;
    return detail::RegisterDebugButton(kLibrary, kType, "Locked", &PanelButtons::Locked, attribute);
}();

class DebugPanelStaticButtonsTest : public DebugPanelTest {
protected:
    DebugPanelProjectSettings settings;

    // Call this before MakePanel, since a panel takes its static buttons at its start and does not
    // see a later binding in these tests. The recorded presses are static too and are cleared
    // here, so that each test starts from an empty list.
    void Bind(std::vector<std::string> methods) {
        settings._staticBindedMethods.clear();
        for (auto& method : methods)
            settings._staticBindedMethods.push_back({kLibrary, kType, method});
        settings.OnEnable();
        DebugPanelStaticBinder::Init_Build();
        PanelButtons::pressed.clear();
    }
    // The binding outlives the test. Rebuilding it from an empty list, while settings still
    // exists, keeps these buttons off the panels of other tests.
    void TearDown() override {
        settings._staticBindedMethods.clear();
        DebugPanelStaticBinder::Init_Build();
    }
    // A panel with a LEVEL tab after COMMANDS.
    DebugPanel& MakeLevelPanel() {
        return MakePanel([](DebugPanel& p) { ContentProvider::TabGroup level(p, "LEVEL"); });
    }
    // The query goes down into nested groups: for a tab whose "Cash" group holds "Add", asking for
    // the tab's buttons gives "Add".
    static std::vector<std::string> ButtonsIn(GroupElement& group) {
        std::vector<std::string> labels;
        for (auto* button : group.contentContainer().Query<engine::Button>())
            labels.push_back(button->text());
        return labels;
    }
};

} // namespace

TEST_F(DebugPanelStaticButtonsTest, TabsMatchIgnoringCaseAndButtonsOfOnePathShareTheirGroup) {
    Bind({"Money", "MoreMoney", "Wherever", "Unlabelled"});
    DebugPanel& panel = MakeLevelPanel();
    GroupElement& level = Tab(panel, "LEVEL").content();
    // A group's element name is "Group" followed by its label, so the path part "Cash" is looked
    // up as "GroupCash".
    auto cash = level.contentContainer().Query<GroupElement>("GroupCash");
    ASSERT_EQ(cash.size(), 1u) << "the second button found the group the first one made";
    EXPECT_EQ(ButtonsIn(*cash[0]), (std::vector<std::string>{"Add", "Add more"}));
    EXPECT_EQ(ButtonsIn(*panel.mainTabGroup()), (std::vector<std::string>{"Here", "Unlabelled"}))
        << "no tab matched, or none was named: the first tab; no path: the method's name";

    // Q returns the first match, which is "Add", the button bound to Money.
    cash[0]->contentContainer().Q<engine::Button>()->clicked.Invoke();
    EXPECT_EQ(PanelButtons::pressed, std::vector<std::string>{"Money"});
}

TEST_F(DebugPanelStaticButtonsTest, AMissingGroupThatMayNotBeMadeSkipsOnlyThatButton) {
    Bind({"Locked", "Unlabelled"});
    engine::LogCapture log;
    DebugPanel& panel = MakePanel({}, [](DebugPanel& p) {
        // The panel allows new groups and the attribute does not. Both must agree, so "Deep" is
        // not made and Locked has nowhere to go.
        p._bindingSettings._allowToCreateNewGroups = true; // the attribute forbids it
    });
    // The message gives the whole route that was looked for: "Tab" with the tab's name, then the
    // path, here "TabCommands" and "Deep/Locked".
    EXPECT_EQ(log.Messages(engine::LogType::Error),
              std::vector<std::string>{"Missing hierarchy for TabCommands/Deep/Locked. You might "
                                       "want to enable _allowToCreateNewGroups"});
    EXPECT_EQ(ButtonsIn(*panel.mainTabGroup()), std::vector<std::string>{"Unlabelled"});
}

TEST_F(DebugPanelStaticButtonsTest, ThePanelsSettingsCanForbidNewGroupsOrTurnTheButtonsOff) {
    Bind({"Money", "Unlabelled"});
    {
        engine::LogCapture log;
        // The first function fills the panel and the second changes its settings. "Cash" is made
        // by the first, and the static buttons come after it, so Money finds its group although
        // new ones are forbidden.
        DebugPanel& panel = MakePanel(
            [](DebugPanel& p) {
                ContentProvider::TabGroup level(p, "LEVEL");
                ContentProvider::Group cash(p, GroupOptions::None, "Cash");
            },
            [](DebugPanel& p) { p._bindingSettings._allowToCreateNewGroups = false; });
        EXPECT_TRUE(log.Messages(engine::LogType::Error).empty()) << "the group was there";
        EXPECT_EQ(ButtonsIn(Tab(panel, "LEVEL").content()), std::vector<std::string>{"Add"});
        panel.gameObject().SetActive(false);
    }
    // Both methods are still bound at this point, so the empty tab is the doing of
    // _useStaticBinding alone.
    DebugPanel& off = MakePanel({}, [](DebugPanel& p) { p._useStaticBinding = false; });
    EXPECT_TRUE(ButtonsIn(*off.mainTabGroup()).empty());
}

} // namespace korvane::Debug::test
