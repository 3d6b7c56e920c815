/*
 * Checks which reports the analytics manager sends for which game events, and how the integration
 * manager brings its integrations up. The fixture swaps in a kit that writes each report as a
 * line, wires the objects while they are inactive, and then activates them so that Awake finds
 * everything set. Tests raise the menu, start and fail events and the static level hooks by hand
 * and compare the lines. The last tests build their own worlds for a failing Init and for the
 * platform marker.
 */
#include "engine/core/LogCapture.h"
#include "game/integrations/AnalyticsKit.h"
#include "game/integrations/AnalyticsManager.h"
#include "game/integrations/DisableAtPlatform.h"
#include "game/integrations/IntegrationManager.h"
#include "korvane/MVVM/TypedEvents.h"
#include "korvane/MVVM/TypedProperties.h"
#include "korvane/SceneManagement/WorldGraphManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using game::AnalyticsKit;
using game::AnalyticsManager;
using game::IntegrationManager;
using korvane::SceneManagement::WorldGraphManager;

// Writes what it is told as lines ("level started 3"), for comparing whole report sequences.
class RecordingKit final : public AnalyticsKit {
public:
    // The kit only refers to the vector, which must live until the kit is no longer the current
    // one.
    explicit RecordingKit(std::vector<std::string>& lines) : _lines(lines) {}
    void ReportMainMenuLoaded() override { _lines.push_back("main menu"); }
    void ReportGameplayStarted() override { _lines.push_back("gameplay started"); }
    void ReportLevelStarted(std::int32_t level) override {
        _lines.push_back("level started " + std::to_string(level));
    }
    void ReportLevelFailed() override { _lines.push_back("level failed"); }
    void ReportLevelCompleted() override { _lines.push_back("level completed"); }

private:
    std::vector<std::string>& _lines;
};

using Lines = std::vector<std::string>;

// An integrations object with the analytics in a child, reading the level number 3, and the three
// game events it listens to.
class AnalyticsManagerTest : public engine::test::WorldTest {
protected:
    Lines reports;
    korvane::MVVM::VoidEvent mainMenu, start, fail;
    // The property is owned here; the integrations get at it through a binding, so a test can
    // change the level number at any time.
    korvane::MVVM::IntProperty levelNumber;
    WorldGraphManager levels;
    std::unique_ptr<AnalyticsKit> previousKit;
    AnalyticsManager* analytics = nullptr;
    IntegrationManager* manager = nullptr;

    void SetUp() override {
        // The current kit is shared by the whole process. SetCurrent returns the one it replaces,
        // which is kept so that TearDown can put it back.
        previousKit = AnalyticsKit::SetCurrent(std::make_unique<RecordingKit>(reports));
        levelNumber.SetValue(3);
        engine::GameObject& root = world.Create("Integrations");
        // A component added to an active object would wake at once, before its events and level
        // number are assigned. The child is inactive along with its parent, so the whole tree
        // waits.
        root.SetActive(false);
        engine::GameObject& child = world.Create("Analytics", root.transform());
        analytics = &child.AddComponent<AnalyticsManager>();
        analytics->_mainMenuLoadedEvent = korvane::MVVM::Event<>(&mainMenu);
        analytics->_levelStartEvent = korvane::MVVM::Event<>(&start);
        analytics->_levelFailEvent = korvane::MVVM::Event<>(&fail);
        manager = &root.AddComponent<IntegrationManager>();
        manager->_levelNumber = korvane::MVVM::Property<int>(&levelNumber);
        // Wakes the tree: the manager collects the integrations below it and calls Init on each,
        // and the analytics start listening to the events.
        root.SetActive(true);
    }
    // Must happen before the fixture's members go, since the recording kit still refers to the
    // reports.
    void TearDown() override { AnalyticsKit::SetCurrent(std::move(previousKit)); }

    // Raises the hook directly, with no level being loaded. The hooks are static, so `levels`
    // serves only as the sender.
    void LevelLoaded() { WorldGraphManager::Level().AfterLoad.Invoke(levels, nullptr, {}); }
    void LevelCompleting() { WorldGraphManager::BeforeLevelCompletion.Invoke(levels, nullptr, {}); }
    void LevelReloading() { WorldGraphManager::BeforeLevelReload.Invoke(levels, nullptr, {}); }
};

TEST_F(AnalyticsManagerTest, TheManagerGathersAndInitialisesItsIntegrations) {
    AnalyticsManager* found = nullptr;
    ASSERT_TRUE(manager->GetIntegration(found));
    EXPECT_EQ(found, analytics);
    EXPECT_EQ(AnalyticsManager::Instance.Get(), analytics);
    // Nothing in the fixture sets this field on the analytics; it is filled from the manager's own
    // level number during Init.
    ASSERT_TRUE(analytics->_levelNumber);
    levelNumber.SetValue(7);
    EXPECT_EQ(analytics->_levelNumber(), 7) << "read when asked, not when initialised";
    // No such component exists below the manager, so the search by type must report failure.
    game::DisableAtPlatform* other = nullptr;
    EXPECT_FALSE(manager->GetIntegration(other));
}

TEST_F(AnalyticsManagerTest, AStartIsReportedOncePerLevelAndOpensItsFailsAndCompletion) {
    // With no level open, neither a completion nor a fail may be reported, or the counts would
    // hold results without a start.
    LevelCompleting();
    fail.Invoke();
    EXPECT_TRUE(reports.empty()) << "nothing before the level's start event";

    start.Invoke();
    start.Invoke();
    EXPECT_EQ(reports, (Lines{"gameplay started", "level started 3"})) << "one pair per level";

    // A fail leaves the level open, so the fail event and the restart that follows it each send a
    // report. One lost try therefore shows up as two fails.
    fail.Invoke();
    LevelReloading();
    EXPECT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[2], "level failed") << "the fail event";
    EXPECT_EQ(reports[3], "level failed") << "then the restart";

    // Loading closes the level, so the completion raised next is dropped even though the level
    // number has already changed to 4. Only the next start event opens the level again and reports
    // the new number.
    LevelLoaded();
    levelNumber.SetValue(4);
    LevelCompleting();
    EXPECT_EQ(reports.size(), 4u) << "the load closed the level";
    start.Invoke();
    LevelCompleting();
    EXPECT_EQ(reports, (Lines{"gameplay started", "level started 3", "level failed", "level failed",
                              "gameplay started", "level started 4", "level completed"}));
}

TEST_F(AnalyticsManagerTest, ListensOnlyWhileEnabled) {
    analytics->SetEnabled(false);
    mainMenu.Invoke();
    // A start raised while disabled is lost, not saved up: after enabling, the main menu line is
    // the only one.
    start.Invoke();
    EXPECT_TRUE(reports.empty());
    analytics->SetEnabled(true);
    mainMenu.Invoke();
    EXPECT_EQ(reports, Lines{"main menu"});
    // The fixture has already enabled the component once. If disabling did not drop that
    // subscription, the count would be 2 and each start would arrive twice.
    EXPECT_EQ(start.Invoked().count(), 1u) << "one subscription after enabling again";
}

// An integration whose Init throws stops the ones after it.
class FaultyIntegration final : public game::IntegrationInstance<FaultyIntegration> {
public:
    // The exception leaves through the manager's Awake, because that is where Init is called.
    void Init(IntegrationManager&) override { throw std::runtime_error("no service"); }
};
// Two objects of this class are used, one on each side of the faulty integration, to show how far
// the manager got.
class CountingIntegration final : public game::IntegrationInstance<CountingIntegration> {
public:
    int inits = 0;
    void Init(IntegrationManager&) override { ++inits; }
};

// The engine logs what a component's Awake throws, naming the object, like any callback fault.
TEST(IntegrationManager, AnInitThatThrowsStopsTheRestAndIsLoggedWithTheManager) {
    engine::test::World world;
    engine::LogCapture log;
    engine::GameObject& root = world.Create("Integrations");
    // Keeps the manager from waking until all three children exist; they are initialised in the
    // order in which they were created.
    root.SetActive(false);
    auto& first = world.Create("First", root.transform()).AddComponent<CountingIntegration>();
    world.Create("Faulty", root.transform()).AddComponent<FaultyIntegration>();
    auto& last = world.Create("Last", root.transform()).AddComponent<CountingIntegration>();
    root.AddComponent<IntegrationManager>();
    root.SetActive(true);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, engine::LogType::Exception);
    EXPECT_NE(log.entries()[0].message.find("no service"), std::string::npos);
    // The log names the manager's object and not "Faulty", since it was the manager's callback
    // that threw.
    EXPECT_EQ(log.entries()[0].contextName, "Integrations");
    EXPECT_EQ(first.inits, 1);
    EXPECT_EQ(last.inits, 0);
    // The instance is set although Init never ran on this object, so having an Instance does not
    // mean that an integration has been initialised.
    EXPECT_EQ(CountingIntegration::Instance.Get(), &last) << "the last one created";
}

TEST(DisableAtPlatform, DeactivatesItsObjectOnlyWhenMarkedForAndroid) {
    engine::test::World world;
    for (bool android : {false, true}) {
        engine::GameObject& object = world.Create("Marked");
        object.SetActive(false);
        // The flags are set while the object is inactive, because the marker acts on them when it
        // wakes.
        auto& marker = object.AddComponent<game::DisableAtPlatform>();
        marker._andorid = android;
        // Set in both rounds, so the round without the Android mark also shows that this flag
        // alone leaves the object active.
        marker._ios = true;
        object.SetActive(true);
        EXPECT_EQ(object.activeSelf(), !android) << "android " << android;
    }
}

} // namespace
