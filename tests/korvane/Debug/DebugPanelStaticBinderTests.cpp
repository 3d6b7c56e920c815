/*
 * Registers a handful of static methods as debug buttons during static initialisation, then checks
 * how the binder turns a settings list of library, type and method names into buttons. Bind stores
 * such a list in a settings object, enables it and rebuilds the binding, after which the tests
 * read the result through GetBindingsForPanel. A further test takes the same path from a JSON
 * settings file, and the last one checks the start-up hook. The registrations and the built
 * binding are static state shared between tests, so a test binds its own list before it reads
 * buttons.
 */
#include "engine/core/LogCapture.h"
#include "engine/loop/StartupHooks.h"
#include "korvane/Debug/DebugButtonRegistration.h"
#include "korvane/Debug/DebugPanelProjectSettings.h"
#include "korvane/Debug/DebugPanelStaticBinder.h"
#include "tests/support/ContentFolderTest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using korvane::Debug::DebugPanelButtonAttribute;
using korvane::Debug::DebugPanelProjectSettings;
using korvane::Debug::DebugPanelStaticBinder;
using korvane::Debug::SerializableMethodInfo;

struct TestButtons {
    static inline int added = 0;
    static void AddMoney() { ++added; }
    static void ResetSave() {}
    static void MainOnly() {}
    static void Unlabelled() {}
    static int Unmarked() { return 0; }
};

constexpr const char* kLibrary = "tests.Debug";
constexpr const char* kType = "tests.Debug.TestButtons";

KORVANE_DEBUG_BUTTON(TestButtons, AddMoney, kLibrary, kType,
                     DebugPanelButtonAttribute("Commands", "Money/Add money"));
KORVANE_DEBUG_BUTTON(TestButtons, ResetSave, kLibrary, kType,
                     DebugPanelButtonAttribute("Commands", "Save/Reset"));
// With three arguments the first names a panel: this button appears on "Main" only, while the
// two-argument ones above serve panels that have no button of their own.
KORVANE_DEBUG_BUTTON(TestButtons, MainOnly, kLibrary, kType,
                     DebugPanelButtonAttribute("Main", "Commands", "Only here"));
// No tab and no path: the button is still valid, and its label falls back to the method's name.
KORVANE_DEBUG_BUTTON(TestButtons, Unlabelled, kLibrary, kType, DebugPanelButtonAttribute());
// A static method other code registered, without the attribute.
[[maybe_unused]] const bool unmarkedRegistered = [] {
    // The entry resolves by library, type and name, so the error it causes is about the missing
    // attribute and not about a missing method. The lambda drops the int that Unmarked returns.
    engine::MethodRegistry::AddStatic(
        {kType, kLibrary, "Unmarked", [] { TestButtons::Unmarked(); }, {}});
    return true;
}();

SerializableMethodInfo Entry(const char* method) { return {kLibrary, kType, method}; }

std::vector<std::string>
MethodsOf(std::span<const DebugPanelStaticBinder::StaticBindedButton> buttons) {
    std::vector<std::string> names;
    for (const auto& button : buttons) names.push_back(button.info->name);
    return names;
}

class DebugPanelStaticBinderTest : public ::testing::Test {
protected:
    DebugPanelProjectSettings settings;

    // Init_Build takes no argument, so the order matters: the entries are stored and the settings
    // enabled before the build reads them. Calling it again replaces the earlier binding, which
    // lets one test bind several lists.
    void Bind(std::vector<SerializableMethodInfo> entries) {
        settings._staticBindedMethods = std::move(entries);
        settings.OnEnable();
        DebugPanelStaticBinder::Init_Build();
    }
};

TEST_F(DebugPanelStaticBinderTest, APanelGetsItsOwnButtonsElseTheOnesWithoutAPanelName) {
    // Settings order, not registration order, is the order on the panel.
    Bind({Entry("ResetSave"), Entry("MainOnly"), Entry("AddMoney")});
    using Names = std::vector<std::string>;
    // One button naming "Main" is enough to keep the unnamed ones off that panel; the two kinds
    // are not mixed.
    EXPECT_EQ(MethodsOf(DebugPanelStaticBinder::GetBindingsForPanel("Main")), Names{"MainOnly"});
    EXPECT_EQ(MethodsOf(DebugPanelStaticBinder::GetBindingsForPanel("Other")),
              (Names{"ResetSave", "AddMoney"}));
    EXPECT_EQ(MethodsOf(DebugPanelStaticBinder::GetBindingsForPanel("")),
              (Names{"ResetSave", "AddMoney"}));

    // With only a "Main" button bound, another panel gets nothing rather than a button meant for
    // someone else.
    Bind({Entry("MainOnly")});
    EXPECT_TRUE(DebugPanelStaticBinder::GetBindingsForPanel("Other").empty());
    Bind({});
    EXPECT_TRUE(DebugPanelStaticBinder::GetBindingsForPanel("Main").empty());
}

TEST_F(DebugPanelStaticBinderTest, EntriesThatDoNotResolveAreLoggedOnceWithTheirNamesAndSkipped) {
    engine::LogCapture log;
    // Four of the six entries fail, each at a different step: the library, the type, the method,
    // then the attribute. The good ones stand between and after them, to show that a failure does
    // not end the build.
    Bind({{"tests.Gone", kType, "AddMoney"},
          Entry("AddMoney"),
          {kLibrary, "tests.Debug.Gone", "AddMoney"},
          Entry("Renamed"),
          Entry("Unmarked"),
          Entry("Unlabelled")});

    const std::vector<std::string> errors = log.Messages(engine::LogType::Error);
    // An ASSERT, because the loop below indexes errors by the rows of named and would run past the
    // end if fewer had been logged.
    ASSERT_EQ(errors.size(), 4u) << ::testing::PrintToString(errors);
    const std::vector<std::vector<std::string>> named = {
        {"tests.Gone", kType, "AddMoney"},
        {kLibrary, "tests.Debug.Gone", "AddMoney"},
        {kLibrary, kType, "Renamed"},
        {kLibrary, kType, "Unmarked", "without DebugPanelButtonAttribute"}};
    for (std::size_t i = 0; i < named.size(); ++i)
        for (const std::string& name : named[i])
            EXPECT_NE(errors[i].find(name), std::string::npos) << errors[i] << " lacks " << name;
    EXPECT_EQ(MethodsOf(DebugPanelStaticBinder::GetBindingsForPanel("")),
              (std::vector<std::string>{"AddMoney", "Unlabelled"}));
    // The list of methods holds just the entries that resolved, still in settings order.
    EXPECT_EQ(DebugPanelStaticBinder::GetSerializableMethods(),
              (std::vector<SerializableMethodInfo>{Entry("AddMoney"), Entry("Unlabelled")}));
}

TEST_F(DebugPanelStaticBinderTest, AButtonInvokesItsMethodAndIsLabelledByItsPathOrItsName) {
    Bind({Entry("AddMoney"), Entry("Unlabelled")});
    auto buttons = DebugPanelStaticBinder::GetBindingsForPanel("");
    ASSERT_EQ(buttons.size(), 2u);
    // The label is the last part of the path: "Money/Add money" gives "Add money", and "Money" is
    // left for the group.
    EXPECT_EQ(buttons[0].Label(), "Add money");
    EXPECT_EQ(buttons[1].Label(), "Unlabelled");
    // The counter is static and other tests press the same button, so only the difference is
    // checked.
    const int before = TestButtons::added;
    buttons[0].Invoke();
    buttons[0].Invoke();
    EXPECT_EQ(TestButtons::added, before + 2);
}

class DebugPanelSettingsFileTest : public engine::test::ContentFolderTest {};

TEST_F(DebugPanelSettingsFileTest, AButtonNamedInTheSettingsFileRunsItsMethod) {
    WriteJson("settings/DebugPanel.asset.json",
              {{"type", "DebugPanelProjectSettings"},
               {"guid", "0f3c8a52-6d1e-4b7a-9e21-5c4d3b2a1f00"},
               {"_staticBindedMethods",
                {{{"assembly", kLibrary}, {"type", kType}, {"method", "AddMoney"}}}}});
    // Loading the store is what makes Get() return the settings, so it has to come before
    // Init_Build.
    store.LoadAll(root);
    ASSERT_NE(DebugPanelProjectSettings::Get(), nullptr);
    DebugPanelStaticBinder::Init_Build();

    // No button names "AnyPanel", so the unnamed AddMoney is the one returned.
    auto buttons = DebugPanelStaticBinder::GetBindingsForPanel("AnyPanel");
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].attribute.tab, "Commands");
    const int before = TestButtons::added;
    buttons[0].Invoke();
    EXPECT_EQ(TestButtons::added, before + 1);
    store.Clear();
}

TEST(DebugPanelStaticBinderHookTest, TheBindingIsBuiltOnceTheLibrariesAreLoaded) {
    const auto hooks = engine::StartupHooks::Hooks(engine::StartupPhase::AfterAssembliesLoaded);
    // The hook is recognised by its function pointer, so the test does not depend on its place
    // among other hooks of the phase.
    EXPECT_TRUE(std::any_of(hooks.begin(), hooks.end(), [](const auto& hook) {
        return hook.function == &DebugPanelStaticBinder::Init_Build;
    }));
}

} // namespace
