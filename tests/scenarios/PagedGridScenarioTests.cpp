// A shop's paged grid as a player uses it: a scene file with a canvas, an event system and a
// paged grid, 40 items laid out on pages of 12, and a scripted swipe across the screen. The
// content settles on the third page (index 2), and the progress points mark it.
#include "engine/app/Content.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Sprite.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/canvas/RectTransform.h"
#include "korvane/Components/PageGroup.h"
#include "korvane/Components/PageGroupScroller.h"
#include "korvane/Components/PageProgressPoints.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::ui::RectTransform;

// The shop's view is 300 canvas units wide with 20 between pages.
constexpr float kPagesOffset = 320;

class PagedGridScenario : public engine::test::WorldTest {
protected:
    std::filesystem::path folder = engine::test::SourceDir() / "tests/scenarios/assets/paged-grid";
    engine::AssetStore& store = engine::AssetStore::Main();
    korvane::Components::PageGroup* group = nullptr;
    korvane::Components::PageGroupScroller* scroller = nullptr;
    korvane::Components::PageProgressPoints* points = nullptr;

    void SetUp() override {
        engine::InputSystem::Current().SetScreenSize(540, 960);
        engine::Content::Load(store, folder);
        engine::Scenes::LoadSceneImmediate(engine::BuildSettings::scenes().front());
        group = engine::FindFirstObjectByType<korvane::Components::PageGroup>();
        scroller = engine::FindFirstObjectByType<korvane::Components::PageGroupScroller>();
        points = engine::FindFirstObjectByType<korvane::Components::PageProgressPoints>();
        ASSERT_TRUE(group && scroller && points);
    }
    void TearDown() override {
        world.runtime().Shutdown();
        store.Clear();
    }

    // What the shop code does: make the items and hand them to the group.
    void Stock(int count) {
        auto* itemTemplate = store.Find<engine::GameObject>("templates/Item.template.json");
        ASSERT_NE(itemTemplate, nullptr);
        std::vector<RectTransform*> items;
        for (int i = 0; i < count; ++i)
            items.push_back(&RectTransform::Of(engine::Instantiate(*itemTemplate)));
        group->SetContent(items);
    }
    void Play(const std::string& script) {
        engine::InputSystem::Current().AdoptSource(std::make_unique<engine::ScriptedInput>(
            engine::ScriptedInput::FromFile(folder / script)));
    }
    std::string PointMarks() const {
        auto* on = store.Find<engine::Sprite>("sprites/PointOn.asset.json");
        std::string marks;
        for (const engine::ui::Image* point : points->Points())
            marks += point->sprite() == on ? '+' : '-';
        return marks;
    }
};

TEST_F(PagedGridScenario, FortyItemsScrolledByASwipeSettleOnTheThirdPage) {
    Stock(40);
    ASSERT_EQ(group->ActivePages().size(), 4u) << "12 a page: 12, 12, 12 and 4";
    EXPECT_EQ(group->ActivePages()[3]->_grid->transform().childCount(), 4);
    world.Step(2);
    EXPECT_EQ(PointMarks(), "+---");

    Play("SwipeToPage3.input.json"); // from x 340 to 20 over frames 5 to 25
    world.Step(15);
    EXPECT_TRUE(scroller->IsDragging());
    EXPECT_LT(group->ContentRect().anchoredPosition().x, -100) << "the content follows the finger";

    world.Step(120);
    EXPECT_FALSE(scroller->IsDragging());
    EXPECT_NEAR(group->ContentRect().anchoredPosition().x, -2 * kPagesOffset, 0.01);
    EXPECT_EQ(scroller->PageIndex(), 2);
    EXPECT_EQ(PointMarks(), "--+-");
}

} // namespace
