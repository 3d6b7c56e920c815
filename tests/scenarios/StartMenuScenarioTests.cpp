// The shipped game's start screen over the first level, driven by taps and a drag as a player
// would: a size upgrade bought with exactly enough money, then the first drag closes the screen
// and starts the run with the bigger start count.
#include "engine/app/Content.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/LogCapture.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/StartupHooks.h"
#include "engine/platform/Application.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/UIParticleImage.h"
#include "game/batteries/BatteryCountManager.h"
#include "game/feedback/PoolableParticleImage.h"
#include "game/menus/CurrencyContainer.h"
#include "game/menus/StartMenu.h"
#include "korvane/MVVM/TypedProperties.h"
#include "korvane/Tweening/TweenEngines.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::InputEvent;

class StartMenuScenario : public engine::test::WorldTest {
protected:
    engine::AssetStore& store = engine::AssetStore::Main();
    engine::LogCapture log;

    void SetUp() override {
        game::BatteryCountManager::ResetCount();
        engine::Application::SetPersistentDataPath(engine::test::ScratchDir() / "data");
        engine::InputSystem::Current().SetScreenSize(540, 960);
        korvane::Tweening::TweenEngines::InitRuntimeEngines();
        engine::Content::Load(store, engine::test::AssetsDir());
        engine::StartupHooks::Run(engine::StartupPhase::AfterAssembliesLoaded);
        engine::StartupHooks::Run(engine::StartupPhase::BeforeSceneLoad);
        engine::Scenes::LoadSceneImmediate(engine::BuildSettings::scenes().front());
        engine::StartupHooks::Run(engine::StartupPhase::AfterSceneLoad);
        world.Step(10);
    }
    void TearDown() override {
        world.runtime().Shutdown();
        store.Clear();
        game::BatteryCountManager::ResetCount();
    }

    korvane::MVVM::IntProperty& Int(const std::string& member) {
        return *store.Find<korvane::MVVM::IntProperty>(member);
    }
    // Pixels from the bottom-left corner, as the pointer reports them.
    void Tap(float x, float y) {
        auto& input = engine::InputSystem::Current();
        input.Push(InputEvent::Pointer(InputEvent::Kind::PointerDown, 0, {x, y}));
        world.Step(1);
        input.Push(InputEvent::Pointer(InputEvent::Kind::PointerUp, 0, {x, y}));
        world.Step(1);
    }
    void Drag(float x, float y, float dx) {
        auto& input = engine::InputSystem::Current();
        input.Push(InputEvent::Pointer(InputEvent::Kind::PointerDown, 0, {x, y}));
        world.Step(1);
        input.Push(InputEvent::Pointer(InputEvent::Kind::PointerMove, 0, {x + dx, y + 40}));
        world.Step(1);
        input.Push(InputEvent::Pointer(InputEvent::Kind::PointerUp, 0, {x + dx, y + 40}));
        world.Step(1);
    }
};

TEST_F(StartMenuScenario, ATappedSizeUpgradeWithExactMoneyLeavesNoneAndTheFirstDragStartsTheRun) {
    game::StartMenu* menu = engine::FindFirstObjectByType<game::StartMenu>();
    ASSERT_NE(menu, nullptr) << "the interface shows the start screen";
    korvane::MVVM::IntProperty& money = Int("models/PlayerProgress.asset.json#money");
    korvane::MVVM::IntProperty& price = Int("models/Upgrades.asset.json#sizePrice");
    korvane::MVVM::IntProperty& start = Int("models/HoleRun.asset.json#startBatteryCount");
    const int startBefore = start.Value();
    const int plus = Int("models/Upgrades.asset.json#plusBatteriesCount").Value();
    money.SetValue(price.Value());
    menu->gameObject().SetActive(false); // opened again with the money set
    menu->gameObject().SetActive(true);
    ASSERT_TRUE(menu->_sizeButton->interactable());

    Tap(150, 135); // the size button, bottom left of the screen
    EXPECT_EQ(money.Value(), 0);
    EXPECT_EQ(start.Value(), startBefore + plus);
    EXPECT_EQ(game::BatteryCountManager::BatteriesCount, startBefore + plus);
    EXPECT_FALSE(menu->_sizeButton->interactable());
    EXPECT_TRUE(menu->gameObject().activeSelf()) << "buying does not start the run";

    Drag(270, 600, 30);
    EXPECT_FALSE(menu->gameObject().activeSelf()) << "the first drag closes the start screen";
    EXPECT_EQ(money.Value(), 0) << "the drag bought nothing";
}

// The chest's coins are a burst on the interface: it starts where the screen shows the chest and
// its particles are pulled onto the money counter of the interface scene.
TEST_F(StartMenuScenario, CoinBurstsFlyToTheMoneyCounter) {
    auto* currency = store.Find<game::CurrencyContainer>("pooling/MoneyCurrency.asset.json");
    ASSERT_NE(currency, nullptr);
    game::PoolableParticleImage* burst = currency->PlayAttractorFromWorld(
        {0, 1, 20}, engine::ui::UIParticleImage::TimeScale::Normal);
    ASSERT_NE(burst, nullptr);
    engine::Transform* target = burst->Particle()->attractorTarget();
    ASSERT_NE(target, nullptr) << "the burst knows where to fly";
    EXPECT_EQ(target->gameObject().name(), "Money");
}

} // namespace
