/*
 * Runs a level manager through real scene loads and compares the events it raises, in order, with
 * an expected journal. The fixture connects handlers to the manager's static events, and these
 * handlers append lines to a shared journal. A test first sets any settings or saved values, then
 * calls Start, which opens the first scene and starts the managers. After that it clears the
 * journal, acts, lets pending loads settle and compares. Saved values such as the next level's
 * GUID and the completed count are read straight from the manager's references.
 */
#include "engine/core/Exception.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/Scenes.h"
#include "korvane/SceneManagement/SceneManager.h"
#include "korvane/SceneManagement/WorldGraphManager.h"
#include "korvane/SceneManagement/WorldGraphProjectSettings.h"
#include "tests/korvane/SceneManagement/GraphFixture.h"
#include "tests/korvane/SceneManagement/LevelManagerFixture.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace korvane::SceneManagement;
using korvane::SceneManagement::test::GraphBuilder;
using ::testing::ElementsAre;

namespace {

// The handlers are connected during SetUp, before a test calls Start, so the events of the very
// first load reach the journal too. Tests that want just the later events clear the journal after
// Start.
class WorldGraphManagerTest : public korvane::SceneManagement::test::LevelManagerTest {
protected:
    void SetUp() override {
        LevelManagerTest::SetUp();
        Record();
    }

    // The first scene is opened before SceneManager::Init, so initialisation already finds it
    // there; the test that starts in "L2" depends on this order. The single step lets start-up
    // work begin and Settle then waits for the loads it caused. Saved values and settings must be
    // changed before this call to have an effect on the first load.
    void Start(const std::string& firstScene = "Init") {
        engine::Scenes::LoadSceneImmediate(firstScene);
        SceneManager::Init();
        world.Step(1);
        Settle();
    }

    // A null handle becomes "none", so a handler or an expectation can print it without
    // dereferencing it.
    std::string NameOf(SceneHandle* handle) { return handle ? handle->Path() : "none"; }

    void Record() {
        using W = WorldGraphManager;
        // Returns a handler that carries its own copy of the label. The copy is needed because the
        // parameter is gone by the time an event fires, long after Record has returned.
        auto before = [this](std::string what) {
            return [this, what](W&, SceneHandle* handle) {
                journal.push_back(what + " " + NameOf(handle));
            };
        };
        // As above, for events that also pass a scene. The " in " part is added just for a valid
        // scene, so an expected text such as "level after L1 in L1" also proves that the scene was
        // loaded when the event fired.
        auto withScene = [this](std::string what) {
            return [this, what](W&, SceneHandle* handle, engine::Scene scene) {
                journal.push_back(what + " " + NameOf(handle) +
                                  (scene.IsValid() ? " in " + scene.path() : ""));
            };
        };
        connections.push_back(W::Environment().BeforeLoad.Connect(before("env before")));
        connections.push_back(W::Environment().AfterLoad.Connect(withScene("env after")));
        connections.push_back(W::Level().BeforeLoad.Connect(before("level before")));
        connections.push_back(W::Level().AfterLoad.Connect(withScene("level after")));
        connections.push_back(W::BeforeLevelCompletion.Connect(withScene("before completion")));
        connections.push_back(W::AfterLevelCompletion.Connect(withScene("after completion")));
        connections.push_back(W::BeforeLevelReload.Connect(withScene("before reload")));
    }

    int Completed() { return manager._references.CompletedLevelsCount.Value(); }
    int Number() { return manager._references.CurrentLevelNumber.Value(); }
    const std::string& NextGuid() { return manager._references.NextLevelGUID.Value(); }
    std::string Active() { return engine::Scenes::GetActiveScene().path(); }

    std::vector<std::string> journal;
    // Declared after the journal, so it is destroyed before the journal that the handlers write
    // to.
    std::vector<engine::Connection> connections;
};

TEST_F(WorldGraphManagerTest, LoadCompleteAdvanceAndReloadRaiseTheirEventsInOrder) {
    Start();
    // The environment is loaded completely before the level's own load begins, so its two lines
    // come first.
    EXPECT_THAT(journal, ElementsAre("env before Env", "env after Env in Env", "level before L1",
                                     "level after L1 in L1"));
    EXPECT_EQ(manager.EntryLevel(), &l1);
    EXPECT_EQ(WorldGraphManager::CurrentManager(), &manager);
    EXPECT_TRUE(WorldGraphManager::Level().Loaded());
    EXPECT_TRUE(WorldGraphManager::Environment().Loaded());
    EXPECT_EQ(Active(), "Env") << "the environment carries the lighting";
    EXPECT_EQ(NextGuid(), l1.GUID());

    journal.clear();
    // Starting at -1, a value no count can have, shows whether the handlers ran at all; a start of
    // 0 would let a missing first event pass.
    int countSeenBefore = -1, countSeenAfter = -1;
    auto c1 = WorldGraphManager::BeforeLevelCompletion.Connect(
        [&](WorldGraphManager&, SceneHandle*, engine::Scene) { countSeenBefore = Completed(); });
    auto c2 = WorldGraphManager::AfterLevelCompletion.Connect(
        [&](WorldGraphManager&, SceneHandle*, engine::Scene) { countSeenAfter = Completed(); });
    // The completed count rises between the two events: the handler before completion still reads
    // 0 and the one after it reads 1. By then the saved GUID already names L2, although L1 is
    // still the loaded level.
    WorldGraphManager::TryCompleteLevel();
    EXPECT_THAT(journal, ElementsAre("before completion L1 in L1", "after completion L1 in L1"));
    EXPECT_EQ(countSeenBefore, 0);
    EXPECT_EQ(countSeenAfter, 1);
    EXPECT_EQ(NextGuid(), l2.GUID());
    EXPECT_EQ(Number(), 0) << "the level number changes only when a level has loaded";

    journal.clear();
    // The call just begins the load, so IsLoading is true at once and the new level's events
    // arrive while Settle runs.
    WorldGraphManager::TryLoadNextLevel();
    EXPECT_TRUE(WorldGraphManager::IsLoading());
    Settle();
    EXPECT_THAT(journal, ElementsAre("level before L2", "level after L2 in L2"))
        << "L2 has no environment";
    EXPECT_EQ(Number(), 1);
    // With no environment to carry the lighting, the level scene itself becomes the active one.
    EXPECT_EQ(Active(), "L2");
    EXPECT_FALSE(engine::Scenes::GetSceneByPath("Env").IsValid())
        << "the old environment is unloaded";
    EXPECT_FALSE(engine::Scenes::GetSceneByPath("L1").IsValid());
    EXPECT_EQ(WorldGraphManager::Environment().Handle(), nullptr);

    journal.clear();
    // A reload announces itself first and then goes through the ordinary level load, so the usual
    // before and after events follow its own event.
    WorldGraphManager::TryReloadLevel();
    Settle();
    EXPECT_THAT(journal,
                ElementsAre("before reload L2 in L2", "level before L2", "level after L2 in L2"));

    journal.clear();
    // Completing the same level twice is not filtered: both calls raise both events and both
    // count. With the one completion of L1 the total is 1 + 2 = 3.
    manager.CompleteLevel();
    manager.CompleteLevel();
    EXPECT_EQ(Completed(), 3);
    EXPECT_THAT(journal, ElementsAre("before completion L2 in L2", "after completion L2 in L2",
                                     "before completion L2 in L2", "after completion L2 in L2"));
    // Going back from L2 reaches L1 and brings its environment back as the active scene, although
    // that had been unloaded on the way forward.
    manager.LoadPreviousLevel();
    Settle();
    EXPECT_EQ(NameOf(WorldGraphManager::Level().Handle()), "L1");
    EXPECT_EQ(Active(), "Env");
}

TEST_F(WorldGraphManagerTest, LoadsAreRefusedWhileOneRuns) {
    Start();
    // The load is pending from here on. A second request is turned down with a return value of
    // false and one log line, and it is not queued: after Settle the level is L2, not L3.
    manager.LoadNextLevel();
    engine::LogCapture log;
    journal.clear();
    EXPECT_FALSE(manager.LoadLevel(l3));
    EXPECT_THAT(log.messages(), ElementsAre("WorldGraphManager (Levels): Level L3 cannot be "
                                            "loaded, due to another loading operation"));
    // Steps frame by frame until the level slot reports that it is loading, which catches the
    // moment between unload and load. The bound of 20 ends the loop if that moment does not come,
    // and the assertion then stops the test.
    for (int i = 0; i < 20 && !WorldGraphManager::Level().Loading(); ++i) world.Step(1);
    ASSERT_TRUE(WorldGraphManager::Level().Loading());
    EXPECT_EQ(WorldGraphManager::CurrentManager(), nullptr) << "no manager between unload and load";
    // The static shortcut needs a current manager and there is none in this gap, so it throws. The
    // member function called next on the manager itself does not throw; it returns without raising
    // its event.
    EXPECT_THROW(WorldGraphManager::TryCompleteLevel(), engine::InvalidOperationException);
    manager.ReloadLevel();
    Settle();
    EXPECT_THAT(journal, ElementsAre("level before L2", "level after L2 in L2"))
        << "the reload did nothing";
}

TEST_F(WorldGraphManagerTest, AReloadWhileALoadIsPendingIsRefusedBeforeItsEvent) {
    Start();
    // No frame runs between this call and the reload, so L1 still counts as loaded. This is the
    // other half of the refusal rule: here the reload has a loaded level to act on and must still
    // give way to the pending load.
    manager.LoadNextLevel();
    ASSERT_TRUE(WorldGraphManager::Level().Loaded())
        << "L1 stays until the pending load unloads it";
    engine::LogCapture log;
    journal.clear();
    manager.ReloadLevel();
    EXPECT_THAT(journal, ElementsAre()) << "no restart announced that will not happen";
    EXPECT_THAT(log.messages(), ElementsAre("WorldGraphManager (Levels): Level L1 cannot be "
                                            "loaded, due to another loading operation"));
    Settle();
    EXPECT_THAT(journal, ElementsAre("level before L2", "level after L2 in L2"));
}

TEST_F(WorldGraphManagerTest, EndOfChainClearsTheSavedLevelSoTheNextRunStartsAtTheEntry) {
    // Must be stored before Start, because the first load picks its level from this value.
    manager._references.NextLevelGUID.SetValue(l3.GUID());
    Start();
    EXPECT_EQ(NameOf(WorldGraphManager::Level().Handle()), "L3") << "the saved level loads";
    manager.CompleteLevel();
    EXPECT_EQ(NextGuid(), "");
    engine::LogCapture log;
    // With nothing after L3 the request logs one line and starts no load, so IsLoading stays false
    // and the level stays where it is.
    manager.LoadNextLevel();
    EXPECT_THAT(log.messages(), ElementsAre("WorldGraphManager (Levels): Next level not found"));
    EXPECT_FALSE(WorldGraphManager::IsLoading());

    WorldGraphResolver::ResolveResult start = manager.CurrentResolver().ResolveGUID(NextGuid());
    EXPECT_EQ(start.connectedHandle, &l1) << "an empty GUID resolves to the entry";
}

TEST_F(WorldGraphManagerTest, UnknownSavedGuidLoadsTheEntry) {
    // No level in the graph has this GUID. The lookup falls back to the entry level instead of
    // failing, so a stale save still starts the game.
    manager._references.NextLevelGUID.SetValue("gone");
    Start();
    EXPECT_EQ(NameOf(WorldGraphManager::Level().Handle()), "L1");
}

TEST_F(WorldGraphManagerTest, FirstSceneThatIsALevelIsTheEntryLevel) {
    // With loading from the save turned off, the scene that is already open decides the entry: L2
    // is found in the graph and replaces L1 as entry level.
    manager._loadFromSave = false;
    engine::LogCapture log;
    Start("L2");
    EXPECT_TRUE(log.Contains("WorldGraphManager (Levels): Entry level found: \"L2\""));
    EXPECT_EQ(manager.EntryLevel(), &l2);
    EXPECT_TRUE(journal.empty()) << "without _loadFromSave nothing loads";
    // Knowing the entry level is not enough for the static shortcut; as no level was loaded
    // through the manager, it still throws.
    EXPECT_THROW(WorldGraphManager::TryLoadNextLevel(), engine::InvalidOperationException);
}

TEST_F(WorldGraphManagerTest, GraphsOffBuildsNoSelector) {
    // Has to be off before Start. The selector is then null, and asking for the current resolver
    // throws instead of returning something empty.
    settings._useGraphManagers = false;
    Start();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(manager.GraphSelector(), nullptr);
    EXPECT_THROW(manager.CurrentResolver(), engine::InvalidOperationException);
}

TEST_F(WorldGraphManagerTest, StaticShortcutsNeedACurrentManager) {
    // Start is not called, so no manager is current. The try block is used instead of EXPECT_THROW
    // so that the message can be compared too.
    try {
        WorldGraphManager::TryReloadLevel();
        FAIL() << "expected an exception";
    } catch (const engine::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), WorldGraphManager::NO_MANAGER_MESSAGE);
    }
}

TEST_F(WorldGraphManagerTest, MissingGraphFailsAtModuleStart) {
    // The graph is removed and Init is then called directly on the manager, without Start, so that
    // the exception reaches the test's own catch block.
    manager._worldGraph = nullptr;
    engine::Scenes::LoadSceneImmediate("Init");
    SceneManager::Init();
    try {
        manager.Init();
        FAIL() << "expected an exception";
    } catch (const engine::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Graph not assigned!.");
    }
}

} // namespace
