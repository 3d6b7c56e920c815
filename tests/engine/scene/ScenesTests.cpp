/*
 * Tests loading and unloading scenes through the world's build list, and the handles, events and
 * active scene that go with it. The fixture registers a loader for each scene that creates one
 * probed object, and it records the build, the probe's callbacks and the loaded and unloaded
 * events in one journal, so their relative order can be checked. Ordinary requests are carried out
 * at the end of a frame and need a world step, while the immediate variant finishes inside the
 * call. Refused requests and failing loaders are checked through the captured log.
 */
#include "engine/core/LogCapture.h"
#include "engine/loop/Runtime.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Scenes.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Three scenes in the build list; each holds one object named after the scene with a probe.
class ScenesTest : public JournalFixture, public WorldTest {
protected:
    ScenesTest() {
        for (const char* path :
             {"scenes/Menu.scene.json", "scenes/Level.scene.json", "scenes/Env.scene.json"})
            world.AddScene(path, [this](Scene& scene) {
                GameObject& object =
                    GameObject::Create(scene.name()); // lands in the scene being loaded
                // The probe's Awake doesn't run here: the journal shows "built Menu" before
                // "Menu.Awake", so callbacks wait until the loader has returned.
                object.AddComponent<Probe>(journal);
                journal.push_back("built " + scene.name());
            });
        Scenes::sceneLoaded().Add(
            [this](Scene scene, LoadSceneMode) { journal.push_back("loaded " + scene.name()); });
        Scenes::sceneUnloaded().Add(
            [this](Scene scene) { journal.push_back("unloaded " + scene.name()); });
    }

    // Runs `action` from the Update stage of the next frame, then steps that frame.
    void DuringNextFrame(std::function<void()> action) {
        // The hook stays registered for later frames, so the flag limits the action to one run:
        // exchange returns false the first time and true from then on. This matters because the
        // actions capture locals of the test by reference.
        auto done = std::make_shared<bool>(false);
        world.runtime().loop().Hook(FrameStage::Update).Add([done, action] {
            if (!std::exchange(*done, true)) action();
        });
        world.Step();
    }
};

TEST_F(ScenesTest, SyncLoadCompletesAtTheEndOfTheFrameSoARoutineWaitingOneFrameSeesIt) {
    world.Step();
    Scene menu;
    bool loadedWhenResumed = false;
    // A coroutine lambda reaches its captures through the closure object, so the closure is kept
    // in a named local that outlives the last step instead of being a temporary.
    auto routine = [&]() -> Routine {
        menu = Scenes::LoadScene("scenes/Menu.scene.json", LoadSceneMode::Additive);
        EXPECT_TRUE(menu.IsValid());
        // The handle is valid straight away, but the content arrives only at the end of this
        // frame.
        EXPECT_FALSE(menu.isLoaded());
        co_await NextFrame{};
        loadedWhenResumed = menu.isLoaded();
    };
    DuringNextFrame([&] { world.runtime().routines().Start(routine()); });
    EXPECT_TRUE(menu.isLoaded());
    // No Menu.Start yet: the scene is loaded after this frame's passes, so its objects start in
    // the next frame.
    EXPECT_THAT(journal, ElementsAre("built Menu", "Menu.Awake", "Menu.OnEnable", "loaded Menu"));
    world.Step();
    EXPECT_TRUE(loadedWhenResumed);
    EXPECT_EQ(menu.name(), "Menu");
    EXPECT_EQ(menu.path(), "scenes/Menu.scene.json");
    EXPECT_EQ(menu.buildIndex(), 0);
    EXPECT_EQ(menu.rootCount(), 1);
    EXPECT_EQ(menu.GetRootGameObjects()[0]->name(), "Menu");
}

TEST_F(ScenesTest, AsyncLoadCompletesAtTheEndOfTheNextFrame) {
    std::shared_ptr<AsyncOperation> operation;
    DuringNextFrame([&] { operation = Scenes::LoadSceneAsync("scenes/Level.scene.json"); });
    // One full frame has ended since the request and the scene isn't even counted yet; this is
    // where it differs from the synchronous load, which would be finished by now.
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(Scenes::sceneCount(), 0);
    bool completedRaised = false;
    // Recording isDone rather than plain true also checks that the operation is already marked
    // done when its handlers run.
    operation->completed.Add([&](AsyncOperation& op) { completedRaised = op.isDone(); });
    world.Step();
    EXPECT_TRUE(operation->isDone());
    EXPECT_TRUE(completedRaised);
    EXPECT_EQ(Scenes::GetActiveScene().name(), "Level");
}

TEST_F(ScenesTest, SingleLoadUnloadsTheOthersButKeepsTheKeptScene) {
    Scenes::LoadSceneImmediate("scenes/Menu.scene.json");
    Scenes::LoadSceneImmediate("scenes/Env.scene.json", LoadSceneMode::Additive);
    GameObject& keeper = world.Create("Keeper");
    keeper.AddComponent<Probe>(journal);
    DontDestroyOnLoad(keeper);
    EXPECT_EQ(keeper.scene().name(), "DontDestroyOnLoad");
    // Menu and Env; the scene that holds the kept object isn't counted.
    EXPECT_EQ(Scenes::sceneCount(), 2);
    journal.clear();

    Scenes::LoadScene("scenes/Level.scene.json");
    world.Step();
    // The running frame finishes first, with the old scenes still playing. Then each old scene is
    // torn down and reported before the next, and only afterwards is the new one built, so old and
    // new objects don't overlap. The keeper gets no OnDisable.
    EXPECT_THAT(journal,
                ElementsAre("Menu.Start", "Env.Start", "Keeper.Start", "Menu.Update", "Env.Update",
                            "Keeper.Update", "Menu.OnDisable", "Menu.OnDestroy", "unloaded Menu",
                            "Env.OnDisable", "Env.OnDestroy", "unloaded Env", "built Level",
                            "Level.Awake", "Level.OnEnable", "loaded Level"));
    EXPECT_EQ(Scenes::sceneCount(), 1);
    EXPECT_EQ(Scenes::GetSceneAt(0).name(), "Level");
    EXPECT_EQ(Scenes::GetActiveScene().name(), "Level");
    EXPECT_TRUE(keeper.scene().isLoaded());
    EXPECT_THROW(Scenes::GetSceneAt(1), ArgumentOutOfRangeException);
}

TEST_F(ScenesTest, AdditiveLoadsKeepTheFirstSceneActiveUntilAskedOtherwise) {
    std::vector<std::string> changes;
    Scenes::activeSceneChanged().Add(
        [&](Scene from, Scene to) { changes.push_back(from.name() + "->" + to.name()); });
    Scene menu = Scenes::LoadSceneImmediate("scenes/Menu.scene.json", LoadSceneMode::Additive);
    Scene level = Scenes::LoadSceneImmediate("scenes/Level.scene.json", LoadSceneMode::Additive);
    EXPECT_EQ(Scenes::GetActiveScene(), menu);
    EXPECT_TRUE(Scenes::SetActiveScene(level));
    EXPECT_TRUE(Scenes::SetActiveScene(level));
    EXPECT_FALSE(Scenes::SetActiveScene(Scene()));
    // Loading Level raised no change because Menu was already active. Setting Level twice succeeds
    // both times but is reported once, and the refused invalid scene isn't reported at all.
    EXPECT_THAT(changes, ElementsAre("->Menu", "Menu->Level"));

    EXPECT_EQ(Scenes::GetSceneByName("Level"), level);
    EXPECT_EQ(Scenes::GetSceneByPath("scenes/Menu.scene.json"), menu);
    // The index is the position in the build list, counted from 0 in the order the fixture
    // registered the scenes: Menu 0, Level 1, Env 2.
    EXPECT_EQ(Scenes::GetSceneByBuildIndex(1), level);
    // Env is in the build list but was not loaded, and the lookup by name covers loaded scenes.
    EXPECT_FALSE(Scenes::GetSceneByName("Env").IsValid());
}

TEST_F(ScenesTest, UnloadDestroysTheObjectsAndMovesTheActiveScene) {
    Scene menu = Scenes::LoadSceneImmediate("scenes/Menu.scene.json", LoadSceneMode::Additive);
    Scene level = Scenes::LoadSceneImmediate("scenes/Level.scene.json", LoadSceneMode::Additive);
    // Taken before the unload, as an invalid scene can no longer be asked for its objects.
    Ref<GameObject> menuObject(menu.GetRootGameObjects()[0]);
    journal.clear();

    auto operation = Scenes::UnloadSceneAsync(menu);
    EXPECT_FALSE(operation->isDone());
    world.Step();
    EXPECT_TRUE(operation->isDone());
    EXPECT_FALSE(menuObject);
    EXPECT_FALSE(menu.IsValid());
    // The handle still knows its name after the unload, which lets the unloaded event report it.
    EXPECT_EQ(menu.name(), "Menu");
    // Menu was active as the first scene loaded, so its removal hands that role to the remaining
    // scene.
    EXPECT_EQ(Scenes::GetActiveScene(), level);
    EXPECT_FALSE(Scenes::SetActiveScene(menu));
    EXPECT_THAT(journal, ElementsAre("Menu.Start", "Level.Start", "Menu.Update", "Level.Update",
                                     "Menu.OnDisable", "Menu.OnDestroy", "unloaded Menu"));
}

TEST_F(ScenesTest, RequestsThatCannotBeServedAreLoggedAndCompleteAtOnce) {
    LogCapture log;
    Scene missing = Scenes::LoadScene("scenes/Nowhere.scene.json");
    EXPECT_FALSE(missing.IsValid());
    // A refused request returns an operation that is already done, so code that waits for it
    // doesn't hang.
    EXPECT_TRUE(Scenes::LoadSceneAsync("Nowhere")->isDone());
    EXPECT_TRUE(log.Contains(
        LogType::Error, "Scene 'scenes/Nowhere.scene.json' couldn't be loaded because it is not "
                        "in the build list. Add its path to the build list (assets/build.json) "
                        "or load it by a listed path."));

    Scene only = Scenes::LoadSceneImmediate("Menu"); // a listed scene's name works too
    EXPECT_TRUE(Scenes::UnloadSceneAsync(only)->isDone());
    // Done here means the request is settled, not that the scene is gone: the last loaded scene
    // stays.
    EXPECT_TRUE(only.isLoaded());
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "Unloading the last loaded scene ('scenes/Menu.scene.json') "
                             "is not supported; load another scene first."));
}

TEST_F(ScenesTest, ABrokenContentLoaderIsLoggedAndTheSceneKeepsWhatWasBuilt) {
    LogCapture log;
    world.AddScene("Broken.scene.json", [this](Scene&) {
        GameObject::Create("Half").AddComponent<Probe>(journal);
        throw FormatException("bad field");
    });
    Scene broken = Scenes::LoadSceneImmediate("Broken.scene.json");
    EXPECT_TRUE(broken.isLoaded());
    EXPECT_EQ(broken.rootCount(), 1);
    // Half gets its callbacks and the loaded event is still raised, although the loader threw
    // after creating it. There is no "built" entry because this loader doesn't write one.
    EXPECT_THAT(journal, ElementsAre("Half.Awake", "Half.OnEnable", "loaded Broken"));
    EXPECT_TRUE(
        log.Contains(LogType::Exception, "A scene content loader: FormatException: bad field"));
}

TEST_F(ScenesTest, DontDestroyOnLoadIgnoresChildObjects) {
    LogCapture log;
    GameObject& parent = world.Create("Parent");
    GameObject& child = world.Create("Child", parent.transform());
    Scene before = child.scene();
    // Only root objects can be kept, so for a child the call leaves the scene as it is and logs a
    // warning.
    DontDestroyOnLoad(child);
    EXPECT_EQ(child.scene(), before);
    EXPECT_EQ(log.Messages(LogType::Warning).size(), 1u);
}

TEST_F(ScenesTest, ObjectsInTheAssetSceneStayDormantUntilMovedIntoAPlayingScene) {
    Scene assets = SceneSystem::Current().AssetScene();
    GameObject& stored = GameObject::Create("Template", assets);
    stored.AddComponent<Probe>(journal);
    world.Step();
    EXPECT_TRUE(journal.empty());
    // Passing true includes inactive objects, yet the template still isn't found, because the
    // asset scene is left out of the search altogether.
    EXPECT_TRUE(FindObjectsByType<Probe>(true).empty());
    EXPECT_EQ(Scenes::sceneCount(), 0);
    EXPECT_EQ(assets.rootCount(), 1);
    EXPECT_FALSE(Scenes::SetActiveScene(assets));

    GameObject& live = world.Create("Live");
    stored.transform().SetParent(&live.transform());
    // Joining Live's scene wakes the template during the call. It gets ParentChanged but not the
    // notification sent before the move, as it was still dormant at that point.
    EXPECT_THAT(journal,
                ElementsAre("Template.Awake", "Template.OnEnable", "Template.ParentChanged"));
    EXPECT_EQ(stored.scene(), live.scene());
}

} // namespace
} // namespace engine::test
