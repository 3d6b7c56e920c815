// The game's content booted in this process as the game boots it (deterministic frames, no
// window): the interface scene comes up with the first level, and what its canvas draws follows
// the data models: the money counts towards a new value over the smoothing time in the "#,0"
// thousands form, and the level label shows the number the level manager writes.
#include "engine/app/Content.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/NumberCulture.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/StartupHooks.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scenes.h"
#include "game/menus/StartMenu.h"
#include "korvane/MVVM/TypedProperties.h"
#include "korvane/SceneManagement/WorldGraphManager.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kFramesPerSecond = 60;    // engine::test::World's frames
constexpr float kMoneySmoothing = 0.5f; // the money text's smoothing time (the default)

class InterfaceSceneScenario : public engine::test::WorldTest {
protected:
    engine::ScopedCultureOverride culture{"en_US"};
    engine::AssetStore& store = engine::AssetStore::Main();

    void SetUp() override {
        engine::Application::SetPersistentDataPath(engine::test::ScratchDir() / "data");
        engine::InputSystem::Current().SetScreenSize(540, 960);
        engine::Content::Load(store, engine::test::AssetsDir());
        engine::StartupHooks::Run(engine::StartupPhase::AfterAssembliesLoaded);
        engine::StartupHooks::Run(engine::StartupPhase::BeforeSceneLoad);
        engine::Scenes::LoadSceneImmediate(engine::BuildSettings::scenes().front());
        engine::StartupHooks::Run(engine::StartupPhase::AfterSceneLoad);
    }
    void TearDown() override {
        world.runtime().Shutdown();
        store.Clear();
    }

    // The last drawn text that starts with prefix, without the prefix.
    std::optional<std::string> DrawnText(const std::string& prefix) {
        std::optional<std::string> found;
        const auto& overlay = engine::RenderSystem::Current().overlay();
        for (const auto& command : overlay.commands()) {
            if (command.kind != engine::DrawList2D::Kind::Text) continue;
            const std::string_view text = overlay.TextOf(command);
            if (text.substr(0, prefix.size()) == prefix)
                found = std::string(text.substr(prefix.size()));
        }
        return found;
    }
    // The money the counter shows, read back from "$1,234K" or "$120".
    double ShownMoney() {
        const std::optional<std::string> shown = DrawnText("$");
        EXPECT_TRUE(shown) << "no money text drawn";
        if (!shown) return -1;
        std::string digits;
        double scale = 1;
        for (const char c : *shown) {
            if (c == 'K')
                scale = 1000;
            else if (c != ',')
                digits += c;
        }
        return std::stod(digits) * scale;
    }
};

TEST_F(InterfaceSceneScenario, TheMoneyCountsToANewValueOverTheSmoothingTimeInGroupedThousands) {
    world.Step(kFramesPerSecond);
    EXPECT_EQ(DrawnText("$"), "0") << "a first run's money";

    store.Find<korvane::MVVM::IntProperty>("models/PlayerProgress.asset.json#money")
        ->SetValue(9000000);
    const int smoothingFrames = int(kMoneySmoothing * kFramesPerSecond);
    double previous = 0;
    for (int frame = 1; frame < smoothingFrames; ++frame) {
        world.Step();
        if (frame % 7 != 0) continue;
        SCOPED_TRACE("frame " + std::to_string(frame) + " of the smoothing");
        const double shown = ShownMoney();
        EXPECT_GT(shown, previous);
        EXPECT_LT(shown, 9000000);
        EXPECT_NE(DrawnText("$")->find(','), std::string::npos) << *DrawnText("$");
        previous = shown;
    }
    world.Step();
    EXPECT_EQ(DrawnText("$"), "9,000K");
    world.Step(10);
    EXPECT_EQ(DrawnText("$"), "9,000K");
}

TEST_F(InterfaceSceneScenario, TheLevelLabelShowsTheNumberTheLevelManagerWrites) {
    world.Step(9);
    // The start screen's upgrade levels read "Level N" too: closed, as the run closes it.
    engine::FindFirstObjectByType<game::StartMenu>()->ActivateEvent();
    world.Step(1);
    EXPECT_EQ(DrawnText("Level "), "1") << "the first level, no level completed yet";

    korvane::SceneManagement::WorldGraphManager::TryCompleteLevel();
    world.Step(2);
    EXPECT_EQ(DrawnText("Level "), "1") << "the number changes with the next level's load";
    korvane::SceneManagement::WorldGraphManager::TryLoadNextLevel();
    world.Step(10);
    EXPECT_EQ(DrawnText("Level "), "2");
}

} // namespace
