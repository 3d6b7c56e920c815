// A start screen of two main menus, a kept-on-top offer and a tab bar, loaded from its scene file
// and driven by a scripted timeline of taps and keys as the game replays --input-script: tapping
// a tab closes the other tab's menu and opens its own under the offer, escape closes the offer.
#include "engine/app/Content.h"
#include "engine/assets/AssetStore.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "korvane/Components/Tab.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

class StartScreenScenario : public engine::test::WorldTest {
protected:
    const std::filesystem::path folder =
        engine::test::SourceDir() / "tests/scenarios/assets/start-screen";
    engine::AssetStore store;
    engine::GameObject* screens = nullptr;
    engine::GameObject* tabs = nullptr;

    void SetUp() override {
        auto& input = engine::InputSystem::Current();
        input.SetScreenSize(540, 960);
        input.AdoptSource(std::make_unique<engine::ScriptedInput>(
            engine::ScriptedInput::FromFile(folder / "input/Taps.json")));
        engine::Content::Load(store, folder);
        engine::Scene scene =
            engine::Scenes::LoadSceneImmediate(engine::BuildSettings::scenes().front());
        engine::GameObject* canvas = nullptr;
        for (engine::GameObject* root : scene.GetRootGameObjects())
            if (root->name() == "Canvas") canvas = root;
        ASSERT_NE(canvas, nullptr);
        screens = &canvas->transform().Find("Screens")->gameObject();
        tabs = &canvas->transform().Find("Tabs")->gameObject();
    }
    void TearDown() override {
        world.runtime().Shutdown();
        store.Clear();
    }

    // Steps up to and including that frame of the timeline.
    void RunTo(int frame) { world.Step(frame - int(world.runtime().clock().frameCount())); }

    Names Children(const engine::GameObject& parent, bool onlyActive) const {
        Names names;
        for (int i = 0; i < parent.transform().childCount(); ++i) {
            const auto& child = parent.transform().GetChild(i).gameObject();
            if (!onlyActive || child.activeSelf()) names.push_back(child.name());
        }
        return names;
    }
    korvane::Components::Tab& TabNamed(const char* name) const {
        return *tabs->transform().Find(name)->gameObject().GetComponent<korvane::Components::Tab>();
    }
    std::string Look(const char* tab) const {
        const engine::Sprite* sprite = TabNamed(tab)._graphics->sprite();
        return sprite ? sprite->assetPath() : "none";
    }
};

TEST_F(StartScreenScenario, TappingATabSwapsTheMainMenusUnderTheOfferThatEscapeCloses) {
    RunTo(5);
    EXPECT_EQ(Children(*screens, true), (Names{"Home", "Offer"}));
    EXPECT_EQ(Children(*screens, false), (Names{"Shop", "Home", "Offer"}))
        << "the home tab opened its menu under the offer kept on top";
    EXPECT_EQ(Look("HomeTab"), "sprites/TabOn.asset.json");
    EXPECT_EQ(Look("ShopTab"), "sprites/TabOff.asset.json");

    // The timeline's taps land on the tabs of a 540 x 960 screen.
    auto centre = [&](const char* tab) {
        return TabNamed(tab).GetComponent<engine::ui::RectTransform>()->worldRect().center();
    };
    EXPECT_EQ(centre("ShopTab"), engine::Vector2(405, 75));
    EXPECT_EQ(centre("HomeTab"), engine::Vector2(135, 75));

    RunTo(12); // tapped the shop tab
    EXPECT_EQ(Children(*screens, true), (Names{"Shop", "Offer"}));
    EXPECT_EQ(Children(*screens, false), (Names{"Home", "Shop", "Offer"}));
    EXPECT_EQ(Look("HomeTab"), "sprites/TabOff.asset.json");
    EXPECT_EQ(Look("ShopTab"), "sprites/TabOn.asset.json");

    RunTo(21); // escape
    EXPECT_EQ(Children(*screens, true), (Names{"Shop"}));

    RunTo(32); // tapped the home tab
    EXPECT_EQ(Children(*screens, true), (Names{"Home"}));
    EXPECT_EQ(Children(*screens, false), (Names{"Shop", "Offer", "Home"}))
        << "a closed overlay is not moved";
    EXPECT_EQ(Look("HomeTab"), "sprites/TabOn.asset.json");
}

} // namespace
