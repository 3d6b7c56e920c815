/*
 * Checks that level content read from JSON becomes linked objects, and that the events logger
 * reports level events as text. For the first, SetUp writes handles, a graph, a manager and
 * project settings into a scratch directory and loads them into the main asset store. The test
 * then finds objects by relative path and compares addresses, so a reference resolved to a second
 * copy would fail. TearDown empties the store, because the next test reaches it through the same
 * Main() call. The logger test needs no content and raises the manager's static events itself.
 */
#include "engine/assets/AssetStore.h"
#include "engine/core/LogCapture.h"
#include "korvane/SceneManagement/LinearResolver.h"
#include "korvane/SceneManagement/WorldGraphEventsLogger.h"
#include "korvane/SceneManagement/WorldGraphManager.h"
#include "korvane/SceneManagement/WorldGraphProjectSettings.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using namespace korvane::SceneManagement;
using ::testing::ElementsAre;

namespace {

// The parent folders are created first because an ofstream does not create directories. The
// temporary stream closes at the end of its statement, so the file is complete on disk before the
// next call.
void Write(const std::filesystem::path& file, const nlohmann::json& content) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << content.dump(2);
}

nlohmann::json Handle(const std::string& guid, const std::string& scene,
                      const nlohmann::json& environment = nullptr) {
    nlohmann::json handle = {
        {"type", "SceneHandle"},
        {"guid", guid},
        {"_guid", {{"_guid", guid}, {"_userDefinedId", "NO_ID"}, {"_usingUserDefinedId", false}}},
        {"_buildPath", scene},
        {"_buildHasRefernece", true},
        {"_passages", {"#entry"}},
        {"subAssets",
         {{{"id", "entry"},
           {"type", "SceneHandlePassage"},
           {"name", "Entry"},
           {"_handle", guid}}}}};
    if (!environment.is_null()) handle["_environment"] = environment;
    return handle;
}

// Content written the way designers write it: handles with passages as sub-assets, a graph that
// names them by path, a manager and the settings that list it.
class LevelContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::path root = engine::test::ScratchDir();
        Write(root / "h/Env.asset.json", Handle("00000000-0000-4000-8000-000000000001", "Env"));
        Write(root / "h/A.asset.json",
              Handle("00000000-0000-4000-8000-00000000000a", "A", "h/Env.asset.json"));
        Write(root / "h/B.asset.json", Handle("00000000-0000-4000-8000-00000000000b", "B"));
        // Both ends of a connection name passages, not scenes: the part before # is a file path
        // relative to root, the part after it a sub-asset id.
        nlohmann::json connectionAB = {{"_from", "h/A.asset.json#entry"},
                                       {"_to", "h/B.asset.json#entry"}};
        // The third node names handle A again, this time without connections. If it replaced the
        // first A node, the walk expected below would stop after A instead of reaching B.
        Write(
            root / "Levels.asset.json",
            {{"type", "WorldGraph"},
             {"_entryNode", {{"_connection", "h/A.asset.json#entry"}}},
             {"_nodes",
              {{{"_sceneHandle", "h/A.asset.json"}, {"_connections", {connectionAB}}},
               {{"_sceneHandle", "h/B.asset.json"}, {"_connections", nlohmann::json::array()}},
               {{"_sceneHandle", "h/A.asset.json"}, {"_connections", nlohmann::json::array()}}}}});
        nlohmann::json references;
        // The value is the GUID given to handle B above, so the test can compare it with b.GUID().
        references["NextLevelGUID"] = {{"_mode", 1},
                                       {"_value", "00000000-0000-4000-8000-00000000000b"}};
        references["CompletedLevelsCount"] = {{"_mode", 1}, {"_value", 4}};
        references["CurrentLevelNumber"] = {{"_mode", 1}};
        nlohmann::json manager;
        manager["type"] = "WorldGraphManager";
        manager["_worldGraph"] = "Levels.asset.json";
        manager["_loadFromSave"] = true;
        manager["_references"] = references;
        Write(root / "Manager.asset.json", manager);
        Write(root / "WorldGraph.asset.json", {{"type", "WorldGraphProjectSettings"},
                                               {"_useGraphManagers", true},
                                               {"_managers", {"Manager.asset.json"}}});
        // Loading comes last because the files name one another: the settings name the manager,
        // the manager the graph, the graph its handles, and A its environment.
        engine::AssetStore::Main().LoadAll(root);
    }
    void TearDown() override { engine::AssetStore::Main().Clear(); }

    // Throws instead of returning null, so a missing asset ends the test with its path in the
    // message and callers can use the reference unchecked.
    template <class T> T& Find(const std::string& path) {
        T* found = engine::AssetStore::Main().Find<T>(path);
        if (!found) throw std::runtime_error("missing " + path);
        return *found;
    }
};

TEST_F(LevelContentTest, LoadedGraphWalksItsHandlesAndPassages) {
    WorldGraph& graph = Find<WorldGraph>("Levels.asset.json");
    SceneHandle& a = Find<SceneHandle>("h/A.asset.json");
    SceneHandle& b = Find<SceneHandle>("h/B.asset.json");
    EXPECT_TRUE(graph.ForceIncludeScenesToBuild()) << "on by default";
    EXPECT_EQ(graph.GetAllSceneHandles(), (std::vector<SceneHandle*>{&a, &b}))
        << "the duplicate node is ignored";
    ASSERT_EQ(a.Passages().size(), 1u);
    EXPECT_EQ(a.Passages()[0]->name(), "Entry");
    // In the JSON the passage names its handle by GUID while A names its environment by file path;
    // both must come out as pointers to the loaded objects.
    EXPECT_EQ(a.Passages()[0]->Handle(), &a);
    EXPECT_EQ(a.Environment(), &Find<SceneHandle>("h/Env.asset.json"));
    EXPECT_EQ(a.GUID(), "00000000-0000-4000-8000-00000000000a");

    std::vector<std::string> walk;
    // The static form walks a graph without a resolver object. A leads to B and B has no
    // connections, so two paths are collected.
    for (SceneHandle* handle : LinearResolver::CollectScenes(graph, false))
        walk.push_back(handle->Path());
    EXPECT_THAT(walk, ElementsAre("A", "B"));

    WorldGraphManager& manager = Find<WorldGraphManager>("Manager.asset.json");
    // An ASSERT, because the next statement dereferences the result of Get().
    ASSERT_EQ(WorldGraphProjectSettings::Get(),
              &Find<WorldGraphProjectSettings>("WorldGraph.asset.json"));
    EXPECT_EQ(WorldGraphProjectSettings::Get()->GetSceneManagerModules(),
              std::vector<ISceneManagerModule*>{&manager});
    EXPECT_EQ(manager.DefaultGraph(), &graph);
    EXPECT_EQ(manager.Data().NextLevelGUID.Value(), b.GUID());
    EXPECT_EQ(manager.Data().CompletedLevelsCount.Value(), 4);
    EXPECT_EQ(manager.ToString(), "Manager");
}

TEST(WorldGraphEventsLoggerTest, LogsEveryLevelEventWithItsManager) {
    engine::test::World world;
    // The logger has to exist before the events are raised, as it hears of them by subscription.
    auto& logger = world.Create<WorldGraphEventsLogger>("log");
    WorldGraphManager manager;
    manager.SetName("Levels");
    SceneHandle level;
    level._buildPath = "L1";
    engine::LogCapture log;
    WorldGraphManager::Level().BeforeLoad.Invoke(manager, &level);
    // A null level is a valid argument and is printed as "(none)".
    WorldGraphManager::BeforeLevelReload.Invoke(manager, nullptr, engine::Scene{});
    EXPECT_THAT(log.messages(),
                ElementsAre("WorldGraphManager (Levels): Level before load: L1",
                            "WorldGraphManager (Levels): Before level reload: (none)"));
    logger.SetEnabled(false);
    // Drops the two earlier lines, so an empty log proves that the event raised after disabling
    // wrote nothing.
    log.Clear();
    WorldGraphManager::Level().BeforeLoad.Invoke(manager, &level);
    EXPECT_TRUE(log.messages().empty()) << "a disabled logger is unsubscribed";
}

} // namespace
