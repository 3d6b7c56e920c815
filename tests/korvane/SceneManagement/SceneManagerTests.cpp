/*
 * Drives the static SceneManager through its start-up sequence and its scene helpers. The fixture
 * opens the Init scene and lists recording modules in the project settings; SceneManager::Init
 * then starts the sequence, which runs on an engine object kept outside the ordinary scenes.
 * Modules are told to initialise, then given the scenes already open, then told when the start
 * scenes are loaded, and are destructed with the engine object. A shared journal shows that order
 * across modules. The other tests cover module lookup, load callbacks, path comparison, the active
 * scene and the log format.
 */
#include "engine/core/LogCapture.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "korvane/SceneManagement/ExecuteKorvaneInitSequence.h"
#include "korvane/SceneManagement/KorvaneInitBuildInteruptor.h"
#include "korvane/SceneManagement/SceneManager.h"
#include "korvane/SceneManagement/SceneManagerModuleBase.h"
#include "korvane/SceneManagement/WorldGraphManager.h"
#include "korvane/SceneManagement/WorldGraphProjectSettings.h"
#include "tests/korvane/SceneManagement/GraphFixture.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace korvane::SceneManagement;
using korvane::SceneManagement::test::GraphBuilder;
using ::testing::ElementsAre;

namespace {

// Writes every call (with what was loaded at that moment) into a shared journal. The settings list
// level managers, so the probe is one.
class RecordingModule : public WorldGraphManager {
public:
    // Has to be set before the first callback, since the overrides use it unchecked; the fixture's
    // Module() does so.
    std::vector<std::string>* journal = nullptr;
    void Init() override { journal->push_back(name() + " Init"); }
    void BeforeStartScenesLoad(const std::vector<std::string>& paths) override {
        std::string line = name() + " Before";
        for (const std::string& path : paths) line += " " + path;
        journal->push_back(line);
    }
    void AfterAllStartScenesLoaded() override {
        std::string line = name() + " After";
        // Notes what is loaded at the moment of the call, in scene order, so the line itself
        // proves that the loads had finished by then.
        for (int i = 0; i < engine::Scenes::sceneCount(); ++i) {
            engine::Scene scene = engine::Scenes::GetSceneAt(i);
            if (scene.isLoaded()) line += " " + scene.path();
        }
        journal->push_back(line);
    }
    void Destruct() override { journal->push_back(name() + " Destruct"); }
};

// Adds nothing but a type of its own. It also counts as a RecordingModule, so a search for the
// base type can match it and list order decides.
class OtherModule : public RecordingModule {};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* path : {"Init", "A", "B", "C"}) world.AddScene(path);
        // Opened before any sequence runs, so modules find one scene already there.
        engine::Scenes::LoadSceneImmediate("Init");
        settings._executeInitSequence = true;
        // These settings are built by hand and not loaded as an asset, so the fixture calls
        // OnEnable itself, after setting the flag.
        settings.OnEnable();
    }

    // Modules are called in the order they are added here. Add them before SceneManager::Init,
    // which may already run the first part of the sequence. T must derive from RecordingModule,
    // whose journal is set.
    template <class T = RecordingModule> T& Module(const std::string& name) {
        auto& module = build.Own<T>();
        module.SetName(name);
        module.journal = &journal;
        settings._managers.emplace_back(&module);
        return module;
    }

    // Members are destroyed in reverse order, so the world ends first, while the modules owned by
    // build and the journal they write to on Destruct still exist.
    GraphBuilder build;
    std::vector<std::string> journal;
    WorldGraphProjectSettings& settings = build.Own<WorldGraphProjectSettings>();
    engine::test::World world;
};

TEST_F(SceneManagerTest, InitSequenceLoadsTheInitGraphAfterItsFirstScene) {
    SceneHandle& init = build.Handle("Init");
    // Init heads the chain although it is already open; the later "After" lines list it once, so
    // it is not loaded a second time.
    settings._initGraph =
        engine::Ref<WorldGraph>(build.Chain({&init, &build.Handle("A"), &build.Handle("B")}));
    Module("first");
    Module("second");
    SceneManager::Init();
    EXPECT_EQ(SceneManager::settings(), &settings);
    // BeforeStartScenesLoad receives the scene already open, not those about to load: the line
    // says Init and leaves out A and B. Each phase goes through both modules before the next
    // begins.
    EXPECT_THAT(journal,
                ElementsAre("first Init", "second Init", "first Before Init", "second Before Init"))
        << "the first part of the sequence runs inside Init";
    ASSERT_NE(SceneManager::Engine::Instance(), nullptr);
    EXPECT_FALSE(engine::Scenes::GetSceneByPath("A").isLoaded());
    engine::GameObject& engineObject = SceneManager::Engine::Instance()->gameObject();
    EXPECT_EQ(engineObject.name(), "scene_manager_engine");
    EXPECT_EQ(engineObject.scene().name(), "DontDestroyOnLoad");
    // The first step finishes the loads but leaves the journal at four entries; the second step
    // tells the modules, which adds the two "After" lines.
    world.Step(1);
    EXPECT_TRUE(engine::Scenes::GetSceneByPath("B").isLoaded());
    EXPECT_EQ(journal.size(), 4u)
        << "started before the first frame, the modules wait for the loads";
    world.Step(1);
    EXPECT_THAT(journal,
                ElementsAre("first Init", "second Init", "first Before Init", "second Before Init",
                            "first After Init A B", "second After Init A B"));
    // C is in the build list but not in the init graph, so it was not opened at all.
    EXPECT_FALSE(engine::Scenes::GetSceneByPath("C").IsValid());
    std::vector<std::string> paths;
    // The DontDestroyOnLoad scene, which holds the engine object, is not among the paths returned.
    for (std::string path : SceneManager::GetLoadedScenesPaths()) paths.push_back(path);
    EXPECT_THAT(paths, ElementsAre("Init", "A", "B"));

    journal.clear();
    // The modules are assets and do not end with a scene; destroying the engine object is what
    // brings their Destruct calls, in list order.
    engine::DestroyImmediate(engineObject);
    EXPECT_THAT(journal, ElementsAre("first Destruct", "second Destruct"));
}

TEST_F(SceneManagerTest, FirstSceneComponentStartsTheSequenceInItsFirstFrame) {
    SceneHandle& init = build.Handle("Init");
    settings._initGraph = engine::Ref<WorldGraph>(build.Chain({&init, &build.Handle("A")}));
    Module("only");
    // Turns off the flag that SetUp turned on. Init then leaves the modules alone, and the
    // component created below starts the sequence in its place.
    KorvaneInitBuildInteruptor::ModifySettings();
    EXPECT_FALSE(settings.ExecuteInitSequence());
    SceneManager::Init();
    world.Create<ExecuteKorvaneInitSequence>("init");
    EXPECT_TRUE(journal.empty()) << "the sequence waits for the component";
    world.Step(1);
    EXPECT_THAT(journal, ElementsAre("only Init", "only Before Init"));
    world.Step(1);
    EXPECT_THAT(journal, ElementsAre("only Init", "only Before Init", "only After Init A"));
}

TEST_F(SceneManagerTest, EmptyInitGraphStillDrivesTheModules) {
    // No init graph is set. The modules still hear of the open Init scene, and with nothing to
    // load a single step reaches the "After" call, where the test with a graph needs two.
    Module("only");
    SceneManager::Init();
    world.Step(1);
    EXPECT_THAT(journal, ElementsAre("only Init", "only Before Init", "only After Init"));
}

TEST_F(SceneManagerTest, ModuleThatThrowsStopsTheLoop) {
    struct Failing : RecordingModule {
        void Init() override { throw engine::InvalidOperationException("broken module"); }
    };
    Module<Failing>("failing");
    Module("later");
    engine::LogCapture log;
    // Init returns normally although a module throws inside the sequence. The empty journal shows
    // that the module listed second got no call of any phase.
    SceneManager::Init();
    EXPECT_TRUE(journal.empty()) << "later modules are not called";
    EXPECT_TRUE(
        log.Contains(engine::LogType::Exception, "InvalidOperationException: broken module"))
        << "the error reaches the engine, which logs it";
}

TEST_F(SceneManagerTest, TryGetModuleFindsTheFirstOfItsType) {
    RecordingModule& first = Module("first");
    OtherModule& other = Module<OtherModule>("other");
    SceneManager::Init();
    RecordingModule* recording = nullptr;
    EXPECT_TRUE(SceneManager::TryGetModule(recording));
    EXPECT_EQ(recording, &first);
    OtherModule* found = nullptr;
    EXPECT_TRUE(SceneManager::TryGetModule(found));
    EXPECT_EQ(found, &other);
    struct Unused : RecordingModule {};
    // A non-null starting value that the test does not dereference, so the null below shows that a
    // failed search resets the out parameter.
    Unused* none = reinterpret_cast<Unused*>(&first);
    EXPECT_FALSE(SceneManager::TryGetModule(none));
    EXPECT_EQ(none, nullptr);
}

TEST_F(SceneManagerTest, LoadCallbacksRunOnceOnTheNextLoadOfTheirPath) {
    SceneHandle& a = build.Handle("A");
    SceneManager::Init();
    std::vector<std::string> calls;
    // Makes a callback that adds its name, the scene path and the load mode to the list. The name
    // is captured by value because the parameter ends when record returns; the list is captured by
    // reference so that both callbacks write to the same one.
    auto record = [&calls](std::string name) {
        return [&calls, name](engine::Scene scene, engine::LoadSceneMode mode) {
            calls.push_back(name + " " + scene.path() +
                            (mode == engine::LoadSceneMode::Additive ? " additive" : ""));
        };
    };
    // Two loads of the same path are requested before a frame passes. Both callbacks must be kept,
    // not the later in place of the earlier, and they run in the order requested.
    auto first = SceneManager::Engine::StartRoutine(
        SceneManager::LoadSceneAsync(a, engine::LoadSceneMode::Additive, record("one")));
    SceneManager::Engine::StartRoutine(
        SceneManager::LoadSceneAsync(a, engine::LoadSceneMode::Additive, record("two")));
    EXPECT_TRUE(first.IsRunning());
    world.Step(3);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_THAT(calls, ElementsAre("one A additive", "two A additive"));

    SceneManager::Engine::StartRoutine(
        SceneManager::UnloadSceneAsync(SceneManager::GetSceneFromHandle(a)));
    world.Step(2);
    // This load brings no callback of its own. Had the earlier two stayed registered for the path,
    // they would run again and the count would go above 2.
    SceneManager::Engine::StartRoutine(
        SceneManager::LoadSceneAsync(a, engine::LoadSceneMode::Additive));
    world.Step(3);
    EXPECT_TRUE(SceneManager::GetSceneFromHandle(a).isLoaded());
    EXPECT_EQ(calls.size(), 2u) << "a callback runs on one load only";
}

TEST_F(SceneManagerTest, ComparisonsIgnoreCaseButExceptMatchesExactly) {
    SceneHandle& a = build.Handle("levels/A");
    SceneHandle& unreferenced = build.Handle("levels/B");
    unreferenced._buildHasRefernece = false;
    struct Case {
        const SceneHandle* handle;
        std::string path;
        bool equal;
    };
    // The third row shows that a matching beginning is not enough. The last has equal paths and
    // still fails, because a handle without a build reference matches nothing here.
    for (const Case& c : std::vector<Case>{{&a, "levels/A", true},
                                           {&a, "LEVELS/a", true},
                                           {&a, "levels/A2", false},
                                           {&unreferenced, "levels/B", false}})
        EXPECT_EQ(SceneManager::Compare(*c.handle, c.path), c.equal)
            << c.handle->Path() << " vs " << c.path;
    EXPECT_TRUE(SceneManager::Compare(std::string("Init"), std::string("INIT")));

    std::vector<SceneHandle*> handles{&a, &unreferenced};
    // Both entries would turn out the other way under Compare. "LEVELS/A" differs from the first
    // handle's path in case, so that handle stays; "levels/B" is an exact match, so the second is
    // removed even without a build reference.
    std::vector<std::string> paths{"LEVELS/A", "levels/B"};
    std::vector<SceneHandle*> left;
    for (SceneHandle* handle : SceneManager::Except(handles, paths)) left.push_back(handle);
    EXPECT_EQ(left, std::vector<SceneHandle*>{&a});

    // The overload that takes scenes removes the handle whose scene is open, which leaves A.
    std::vector<engine::Scene> scenes{engine::Scenes::GetSceneByPath("Init")};
    SceneHandle& init = build.Handle("Init");
    std::vector<SceneHandle*> withInit{&init, &a};
    left.clear();
    for (SceneHandle* handle : SceneManager::Except(withInit, scenes)) left.push_back(handle);
    EXPECT_EQ(left, std::vector<SceneHandle*>{&a});
    EXPECT_TRUE(SceneManager::Compare(init, scenes.front()));
}

TEST_F(SceneManagerTest, SetActiveSceneAnswersWhetherAnythingChanged) {
    SceneHandle& init = build.Handle("Init");
    SceneHandle& a = build.Handle("A");
    engine::LogCapture log;
    // A is in the build list but not loaded, so there is no scene to activate. The call answers
    // false and writes one ordinary log entry, not an error.
    EXPECT_FALSE(SceneManager::SetActiveScene(a));
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_EQ(log.messages().front(),
              "Logger (SceneManager): Scene for handle " + a.ToString() + " not found!");
    EXPECT_EQ(log.entries().front().type, engine::LogType::Log);

    EXPECT_FALSE(SceneManager::SetActiveScene(SceneManager::GetActiveScene(), init))
        << "already active";
    // Additive loading keeps Init open and active, so making A active is a real change. The step
    // lets the load finish.
    SceneManager::LoadScene(a, engine::LoadSceneMode::Additive);
    world.Step(1);
    EXPECT_TRUE(SceneManager::SetActiveScene(a));
    EXPECT_EQ(SceneManager::GetActiveScene(), SceneManager::GetSceneFromHandle(a));
    // This overload answers whether the handle's scene was found, so repeating the call still
    // gives true. The overload above that also takes the current scene gives false when nothing
    // would change.
    EXPECT_TRUE(SceneManager::SetActiveScene(a)) << "found, whatever the engine answered";
    EXPECT_FALSE(SceneManager::GetSceneFromHandle(build.Handle("C")).IsValid());
}

TEST(SceneManagerLogTest, FormatsTypeNameAndMessage) {
    engine::LogCapture log;
    GraphBuilder build;
    SceneHandle& handle = build.Handle("L1");
    // The text is built as type name, object name in brackets, then the message. The log type is
    // passed on unchanged, and the handle's name becomes the context of the entry.
    SceneManager::Log("hello", handle, engine::LogType::Warning);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries().front().message, "SceneHandle (L1): hello");
    EXPECT_EQ(log.entries().front().type, engine::LogType::Warning);
    EXPECT_EQ(log.entries().front().contextName, "L1");
}

} // namespace
