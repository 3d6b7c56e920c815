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
#include "korvane/Tweening/TweenEngines.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::InputEvent;
using engine::test::ReadFileBytes;

constexpr int kFirstMade = 2, kLastMade = 10;

std::string LevelScene(int level) {
    return "scenes/levels/Level" + std::to_string(level) + ".scene.json";
}

TEST(ShippedLevelsScenario, EachLevelSceneIsWhatItsDesignMakes) {
    const std::filesystem::path scratch = engine::test::ScratchDir();
    for (int level = kFirstMade; level <= kLastMade; ++level) {
        const std::string name = "Level" + std::to_string(level);
        const std::filesystem::path made = scratch / (name + ".scene.json");
        auto result = engine::test::RunProcess(
            KORVANE_TOOL_EXE,
            {"make-level",
             (engine::test::AssetsDir() / "levels/designs" / (name + ".design.json")).string(),
             "--out", made.string()});
        ASSERT_EQ(result.exitCode, 0) << result.errors;
        EXPECT_EQ(ReadFileBytes(made), ReadFileBytes(engine::test::AssetsDir() / LevelScene(level)))
            << name
            << ": make the level again (scripts/make-levels.sh) after changing its design, "
               "the frame or a template";
    }
}

class ShippedLevelsRun : public engine::test::WorldTest {
protected:
    engine::AssetStore store;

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
    void TearDown() override {
        world.runtime().Shutdown();
        store.Clear();
        game::BatteryCountManager::ResetCount();
    }

    void Tap(engine::InputEvent::Kind kind, float x) {
        engine::InputSystem::Current().Push(InputEvent::Pointer(kind, 0, {x, 300}));
        world.Step(1);
    }
};

TEST_F(ShippedLevelsRun, EachLevelLoadsAndRunsWithoutAnError) {
    for (int level = kFirstMade; level <= kLastMade; ++level) {
        SCOPED_TRACE(LevelScene(level));
        engine::LogCapture log;
        engine::Scene loaded = engine::Scenes::LoadSceneImmediate(LevelScene(level));
        game::ForwardMovement* movement = nullptr;
        for (engine::GameObject* root : loaded.GetRootGameObjects())
            if (root->name() == "Carrier") movement = root->GetComponent<game::ForwardMovement>();
        ASSERT_NE(movement, nullptr);
        world.Step(2);
        Tap(InputEvent::Kind::PointerDown, 270); // the first drag starts the run
        Tap(InputEvent::Kind::PointerMove, 275);
        Tap(InputEvent::Kind::PointerUp, 275);
        world.Step(300);
        EXPECT_GT(movement->_distanceTravelled, 10) << "the run started and the carrier moves";
        for (const auto& entry : log.entries())
            EXPECT_TRUE(entry.type != engine::LogType::Error &&
                        entry.type != engine::LogType::Exception &&
                        entry.type != engine::LogType::Assert)
                << entry.contextName << ": " << entry.message;
    }
}

} // namespace
