// The shipped interface laid out on phone screens of other sizes and with a notch (the game booted
// in this process as it boots, no window): the start menu and the top strip's texts stay inside
// the safe area, scale with the screen, and the two upgrade buttons never cover each other.
#include "engine/app/Content.h"
#include "engine/assets/AssetStore.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/StartupHooks.h"
#include "engine/platform/Application.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct Screen {
    const char* name;
    int width, height;
    engine::Rect safeArea; // pixels from the bottom left
};

class ScreenLayoutScenario : public engine::test::WorldTest,
                             public ::testing::WithParamInterface<Screen> {
protected:
    engine::AssetStore& store = engine::AssetStore::Main();

    void SetUp() override {
        engine::Application::SetPersistentDataPath(engine::test::ScratchDir() / "data");
        auto& input = engine::InputSystem::Current();
        input.SetScreenSize(GetParam().width, GetParam().height);
        input.SetSafeArea(GetParam().safeArea);
        engine::Content::Load(store, engine::test::AssetsDir());
        engine::StartupHooks::Run(engine::StartupPhase::AfterAssembliesLoaded);
        engine::StartupHooks::Run(engine::StartupPhase::BeforeSceneLoad);
        engine::Scenes::LoadSceneImmediate(engine::BuildSettings::scenes().front());
        engine::StartupHooks::Run(engine::StartupPhase::AfterSceneLoad);
        world.Step(3);
    }
    void TearDown() override {
        world.runtime().Shutdown();
        store.Clear();
    }

    engine::Rect RectOf(const std::string& path) {
        for (engine::ui::Canvas* canvas : engine::FindObjectsByType<engine::ui::Canvas>()) {
            if (canvas->gameObject().name() != "Interface") continue;
            engine::Transform* found = canvas->transform().Find(path);
            if (!found) break;
            return engine::ui::RectTransform::Of(found->gameObject()).worldRect();
        }
        ADD_FAILURE() << "no " << path << " on the interface";
        return {};
    }
};

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.5f; // rounding of the layout
    return inner.xMin() >= outer.xMin() - kSlack && inner.yMin() >= outer.yMin() - kSlack &&
           inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

TEST_P(ScreenLayoutScenario, TheStartMenuAndTheTopStripStayInTheSafeAreaAndScale) {
    const Screen& screen = GetParam();
    for (const char* part :
         {"SafeArea/Level", "SafeArea/Money", "SafeArea/Bar", "SafeArea/StartScreen/Size",
          "SafeArea/StartScreen/Income", "SafeArea/StartScreen/PlayPrompt"}) {
        const engine::Rect rect = RectOf(part);
        EXPECT_TRUE(Inside(rect, screen.safeArea))
            << part << " at (" << rect.xMin() << ", " << rect.yMin() << ") to (" << rect.xMax()
            << ", " << rect.yMax() << ") leaves the safe area on " << screen.name;
    }
    const engine::Rect size = RectOf("SafeArea/StartScreen/Size");
    const engine::Rect income = RectOf("SafeArea/StartScreen/Income");
    EXPECT_LE(size.xMax(), income.xMin()) << "the upgrade buttons overlap on " << screen.name;
    // The canvas scales from 1080 x 1920 by the geometric mean of the two axes' ratios.
    const float scale = std::sqrt(float(screen.width) / 1080 * float(screen.height) / 1920);
    EXPECT_NEAR(size.width, 420 * scale, 1) << screen.name;
}

INSTANTIATE_TEST_SUITE_P(
    Phones, ScreenLayoutScenario,
    ::testing::Values(Screen{"Portrait", 540, 960, engine::Rect(0, 0, 540, 960)},
                      Screen{"Hd", 720, 1280, engine::Rect(0, 0, 720, 1280)},
                      Screen{"FullHd", 1080, 1920, engine::Rect(0, 0, 1080, 1920)},
                      // A notch of 90 pixels at the top and a home bar of 60 at the bottom.
                      Screen{"Notched", 1080, 2340, engine::Rect(0, 60, 1080, 2190)},
                      Screen{"Wide", 1280, 720, engine::Rect(0, 0, 1280, 720)}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
