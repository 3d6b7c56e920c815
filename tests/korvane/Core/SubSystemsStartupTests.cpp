/*
 * Follows the subsystems listed in a settings object through their life: initialised by one
 * startup hook, connected to a driver object by the next, updated with the world and ended when
 * the driver is destroyed. Test subsystems write each call into a shared journal, and the tests
 * compare it with the expected sequence, so order matters as much as content. Initialising comes
 * before spawning the driver, and both need enabled settings.
 */
#include "engine/core/Exception.h"
#include "engine/loop/StartupHooks.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "korvane/Core/SubSystemsInitializer.h"
#include "korvane/Core/SubSystemsProjectSettings.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using korvane::Core::IUpdater;
using korvane::Core::SubSystem;
using korvane::Core::SubSystemsInitializer;
using korvane::Core::SubSystemsProjectSettings;

// Shared by the subsystems of a test, so that calls on different objects end up in one sequence.
// It outlives a single test, which is why SetUp clears it.
std::vector<std::string> journal;

// Subscribes to the driver's callbacks; Quiet keeps the default SetupRefrences.
struct Listening : SubSystem {
    // Null until SetupRefrences runs; kept so that a test can unsubscribe later.
    IUpdater* updater = nullptr;
    void Init() override { journal.push_back(name() + ".Init"); }
    void SetupRefrences(IUpdater& driver) override {
        journal.push_back(name() + ".SetupRefrences");
        updater = &driver;
        driver.AddOnStart(engine::Bind(this, &Listening::Started));
        driver.AddOnUpdate(engine::Bind(this, &Listening::Updated));
    }
    void Destory() override { journal.push_back(name() + ".Destory"); }
    void Started() { journal.push_back(name() + ".onStart"); }
    void Updated() { journal.push_back(name() + ".onUpdate"); }
};
// Without subscriptions it adds no start or update entries, yet it must still be initialised and
// destroyed with the others.
struct Quiet : SubSystem {
    void Init() override { journal.push_back(name() + ".Init"); }
    void Destory() override { journal.push_back(name() + ".Destory"); }
};

class SubSystemsStartupTest : public engine::test::WorldTest {
protected:
    SubSystemsProjectSettings settings;
    Listening first;
    Quiet second;

    void SetUp() override {
        journal.clear();
        first.SetName("First");
        second.SetName("Second");
        settings._subSystems = {engine::Ref<SubSystem>(&first), engine::Ref<SubSystem>(&second)};
        // Called by hand because the settings are a plain member here. It makes them the object
        // that SubSystemsProjectSettings::Get() returns to the hooks.
        settings.OnEnable();
    }
};

TEST_F(SubSystemsStartupTest, InitialisesInListOrderThenDrivesAndDestroysInListOrder) {
    SubSystemsInitializer::InitializeSubsystems();
    EXPECT_EQ(journal, (std::vector<std::string>{"First.Init", "Second.Init"}));

    journal.clear();
    SubSystemsInitializer::SpawnInstance();
    // Second gets the default SetupRefrences, which leaves no entry.
    EXPECT_EQ(journal, std::vector<std::string>{"First.SetupRefrences"});
    auto* driver = engine::FindFirstObjectByType<SubSystemsInitializer::Updater>();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->gameObject().name(), "subsystems_updater");
    // The driver must live in this scene to survive the change from one scene to another.
    EXPECT_EQ(driver->gameObject().scene().name(), "DontDestroyOnLoad");

    journal.clear();
    // Two steps show that start runs once, before the first update, while update runs in both.
    world.Step(2);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"First.onStart", "First.onUpdate", "First.onUpdate"}));

    journal.clear();
    // This binding is a new object, equal to the one added in SetupRefrences because receiver and
    // method are the same.
    first.updater->RemoveOnUpdate(engine::Bind(&first, &Listening::Updated));
    world.Step();
    EXPECT_TRUE(journal.empty()) << "a bound method is removed by the same receiver and method";

    engine::DestroyImmediate(driver->gameObject());
    // Destruction follows the list order too, not the reverse, and reaches Second although it
    // never subscribed.
    EXPECT_EQ(journal, (std::vector<std::string>{"First.Destory", "Second.Destory"}));
}

TEST_F(SubSystemsStartupTest, AnEmptyEntryStopsInitialisationWithItsIndex) {
    Quiet third;
    third.SetName("Third");
    settings._subSystems = {engine::Ref<SubSystem>(&first), engine::Ref<SubSystem>(),
                            engine::Ref<SubSystem>(&third)};
    try {
        SubSystemsInitializer::InitializeSubsystems();
        FAIL() << "an empty entry was accepted";
    } catch (const engine::Exception& error) {
        EXPECT_STREQ(error.what(), "SubSystem at index 1 is null! Check your project settings.");
    }
    // Entries are handled one by one: First was initialised before the gap at index 1 was met and
    // is not undone, and Third is never reached.
    EXPECT_EQ(journal, std::vector<std::string>{"First.Init"});
}

// With nothing to drive, both hooks still succeed and the driver exists, so an empty list is
// valid, unlike an empty entry.
TEST_F(SubSystemsStartupTest, AnEmptyListStillMakesTheDriver) {
    settings._subSystems.clear();
    SubSystemsInitializer::InitializeSubsystems();
    SubSystemsInitializer::SpawnInstance();
    world.Step();
    EXPECT_NE(engine::FindFirstObjectByType<SubSystemsInitializer::Updater>(), nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SubSystemsStartupTest, TheSettingsLoadedLastAreTheOnesFound) {
    // SetUp has already enabled the fixture's settings, so this second object has to take their
    // place.
    SubSystemsProjectSettings later;
    later.SetName("Later");
    later.OnEnable();
    EXPECT_EQ(SubSystemsProjectSettings::Get(), &later);
}

// A plain test with its own world, because the fixture's SetUp would enable settings. The first
// assertion ends the test if settings from an earlier one can still be found, as the hooks would
// then not throw.
TEST(SubSystemsMissingSettingsTest, WithoutASettingsAssetTheHookReportsTheMissingAsset) {
    engine::test::World world;
    ASSERT_EQ(SubSystemsProjectSettings::Get(), nullptr);
    EXPECT_THROW(SubSystemsInitializer::InitializeSubsystems(), engine::InvalidOperationException);
    EXPECT_THROW(SubSystemsInitializer::SpawnInstance(), engine::InvalidOperationException);
}

TEST(SubSystemsHooksTest, RunBeforeAndAfterTheFirstSceneLoads) {
    auto names = [](engine::StartupPhase phase) {
        std::vector<std::string> result;
        for (const auto& hook : engine::StartupHooks::Hooks(phase)) result.push_back(hook.name);
        return result;
    };
    // The hooks are looked up by registered name and not run. Contains lets other code register
    // hooks in the same phase.
    EXPECT_THAT(names(engine::StartupPhase::BeforeSceneLoad),
                ::testing::Contains("korvane::Core::SubSystemsInitializer::InitializeSubsystems"));
    EXPECT_THAT(names(engine::StartupPhase::AfterSceneLoad),
                ::testing::Contains("korvane::Core::SubSystemsInitializer::SpawnInstance"));
}

} // namespace
