// The levels 2 to 10 the game ships: each scene is what make-level makes of its design, and each
// loads and runs headless (started by a drag, the carrier moving along its track) without an
// error.
#include "engine/app/Content.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/LogCapture.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "game/batteries/BatteryCountManager.h"
#include "game/movement/ForwardMovement.h"
#include "korvane/MVVM/DataModelProperty.h"
#include "korvane/Pooling/PoolingProjectSettings.h"
#include "korvane/SceneManagement/LinearResolver.h"
#include "korvane/SceneManagement/WorldGraph.h"
#include "korvane/Tweening/TweenEngines.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace {

using engine::InputEvent;
using engine::test::ReadFileBytes;

// Both ends are included, nine levels in all. Level 1 appears only in the walk through the level
// graph.
constexpr int kFirstMade = 2, kLastMade = 10;

// The first difference between two scenes, numbers compared to a thousandth (another compiler may
// round a float's last digit otherwise); empty when they agree.
std::string Difference(const nlohmann::json& made, const nlohmann::json& shipped,
                       const std::string& where) {
    // Numbers come first because the parser gives 1 and 1.0 different types, which the type check
    // below would call a difference. Here 0.5 and 0.5004 agree, while 0.5 and 0.502 are reported
    // with the path that led to them.
    if (made.is_number() && shipped.is_number())
        return std::abs(made.get<double>() - shipped.get<double>()) < 1e-3
                   ? ""
                   : where + ": " + made.dump() + " instead of " + shipped.dump();
    // Equal sizes are settled before any descent, so the array loop can index both sides with one
    // counter.
    if (made.type() != shipped.type() || made.size() != shipped.size() ||
        (made.is_primitive() && made != shipped))
        return where + ": " + made.dump().substr(0, 80) + " instead of " +
               shipped.dump().substr(0, 80);
    if (made.is_array())
        for (std::size_t i = 0; i < made.size(); ++i)
            if (std::string found =
                    Difference(made[i], shipped[i], where + "[" + std::to_string(i) + "]");
                !found.empty())
                return found;
    // With the sizes equal, finding each made key in the shipped object also proves that the
    // shipped one has no extra key.
    if (made.is_object())
        for (const auto& [key, value] : made.items()) {
            // This check must precede the lookup, since indexing a const JSON object with a key it
            // lacks is undefined.
            if (!shipped.contains(key)) return where + "." + key + ": not in the shipped scene";
            if (std::string found = Difference(value, shipped[key], where + "." + key);
                !found.empty())
                return found;
        }
    return "";
}

std::string LevelScene(int level) {
    return "scenes/levels/Level" + std::to_string(level) + ".scene.json";
}

// Makes each level afresh from its design into the scratch directory and compares the parsed
// scenes, so spacing and key order don't count. A tool failure ends the test, while a differing
// scene is noted and the next level is still checked.
TEST(ShippedLevelsScenario, EachLevelSceneIsWhatItsDesignMakes) {
    const std::filesystem::path scratch = engine::test::ScratchDir();
    for (int level = kFirstMade; level <= kLastMade; ++level) {
        const std::string name = "Level" + std::to_string(level);
        const std::filesystem::path made = scratch / (name + ".scene.json");
        auto result = engine::test::RunProcess(
            KORVANE_TOOL_EXE,
            {"make-level",
             (engine::test::AssetsDir() / "levels/designs" / (name + ".design.json")).string(),
             "--out", made.string(), "--assets", engine::test::AssetsDir().string()});
        ASSERT_EQ(result.exitCode, 0) << result.errors;
        EXPECT_EQ(Difference(nlohmann::json::parse(ReadFileBytes(made)),
                             nlohmann::json::parse(
                                 ReadFileBytes(engine::test::AssetsDir() / LevelScene(level))),
                             name),
                  "")
            << name
            << ": make the level again (scripts/make-levels.sh) after changing its design, "
               "the frame or a template";
    }
}

// Loads the shipped content into a store of its own for each test and drives the world by hand,
// without starting the game's executable.
class ShippedLevelsRun : public engine::test::WorldTest {
protected:
    engine::AssetStore store;

    // The content has to be loaded before the pooling setup and before the lookup of the battery
    // property, which finds it by its asset path. The count is reset here and again in TearDown
    // because it is not part of the fixture and could carry over between tests.
    void SetUp() override {
        game::BatteryCountManager::ResetCount();
        engine::InputSystem::Current().SetScreenSize(540, 960);
        korvane::Tweening::TweenEngines::InitRuntimeEngines();
        engine::Content::Load(store, engine::test::AssetsDir());
        korvane::Pooling::PoolingProjectSettings::Init();
        store
            .Find<korvane::MVVM::DataModelProperty<int>>(
                "models/HoleRun.asset.json#startBatteryCount")
            ->SetValue(20);
    }
    // The runtime shuts down while the assets are still in the store; clearing the store first
    // would take them away from objects still alive.
    void TearDown() override {
        world.runtime().Shutdown();
        store.Clear();
        game::BatteryCountManager::ResetCount();
    }

    // Sends one pointer event, not a whole tap, and steps one frame so that the game meets press,
    // move and release in separate frames.
    void Tap(engine::InputEvent::Kind kind, float x) {
        engine::InputSystem::Current().Push(InputEvent::Pointer(kind, 0, {x, 300}));
        world.Step(1);
    }
};

// Plays the levels one after another in the same world, so each load also has to cope with what
// the previous level left.
TEST_F(ShippedLevelsRun, EachLevelLoadsAndRunsWithoutAnError) {
    for (int level = kFirstMade; level <= kLastMade; ++level) {
        SCOPED_TRACE(LevelScene(level));
        // Created before the load, and anew for each level, so errors raised while loading count
        // and are traced to the right scene.
        engine::LogCapture log;
        engine::Scene loaded = engine::Scenes::LoadSceneImmediate(LevelScene(level));
        game::ForwardMovement* movement = nullptr;
        // Only root objects are searched: a carrier placed under a parent would leave the pointer
        // null and end the test.
        for (engine::GameObject* root : loaded.GetRootGameObjects())
            if (root->name() == "Carrier") movement = root->GetComponent<game::ForwardMovement>();
        ASSERT_NE(movement, nullptr);
        world.Step(2);
        // The press lands in the middle of the 540 pixel wide screen, and the move goes 5 pixels
        // to the right.
        Tap(InputEvent::Kind::PointerDown, 270); // the first drag starts the run
        Tap(InputEvent::Kind::PointerMove, 275);
        Tap(InputEvent::Kind::PointerUp, 275);
        world.Step(300);
        EXPECT_GT(movement->_distanceTravelled, 10) << "the run started and the carrier moves";
        // Warnings and plain messages are let through.
        for (const auto& entry : log.entries())
            EXPECT_TRUE(entry.type != engine::LogType::Error &&
                        entry.type != engine::LogType::Exception &&
                        entry.type != engine::LogType::Assert)
                << entry.contextName << ": " << entry.message;
    }
}

TEST_F(ShippedLevelsRun, TheLevelGraphRunsThroughTheTenLevelsAndLoopsBackToTheSecond) {
    auto& graph = *store.Find<korvane::SceneManagement::WorldGraph>("levels/Levels.asset.json");
    std::vector<std::string> walk;
    for (auto* handle : korvane::SceneManagement::LinearResolver::CollectScenes(graph, true)) {
        walk.push_back(handle->Path());
        // Eleven scenes are enough: level 1, the nine from 2 to 10, and level 2 once more. Without
        // the stop, a walk that keeps looping would go past the expected list.
        if (walk.size() == 11) break;
    }
    std::vector<std::string> expected = {"scenes/levels/Level1.scene.json"};
    for (int level = kFirstMade; level <= kLastMade; ++level) expected.push_back(LevelScene(level));
    expected.push_back(LevelScene(kFirstMade));
    // The whole lists are compared, so a graph that ends early fails just as one in the wrong
    // order does.
    EXPECT_EQ(walk, expected);
}

} // namespace
