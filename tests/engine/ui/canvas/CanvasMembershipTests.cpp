// Which graphics, groups and layouts a canvas finds in its tree as things join, leave and move
// while the game runs, and which canvases count as roots when the hierarchy changes.
#include "engine/scene/Destroy.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/CanvasSystem.h"
#include "engine/ui/canvas/HorizontalLayoutGroup.h"
#include "engine/ui/canvas/Image.h"
#include "tests/engine/ui/canvas/CanvasFixture.h"

#include <algorithm>
#include <vector>

namespace engine::test {
namespace {

// Reads back what the fixture's canvas collected in the last frame. The tests change the tree
// while the world runs and compare the collected graphics by address, so order and identity are
// both checked.
class CanvasMembership : public CanvasTest {
protected:
    // Steps a frame first, so changes made just before the call are included. The order is the one
    // the canvas keeps.
    std::vector<const ui::Graphic*> Collected() {
        world.Step(1);
        std::vector<const ui::Graphic*> graphics;
        for (const auto& element : canvas->elements()) graphics.push_back(element.graphic);
        return graphics;
    }
    // Doesn't step the world, so callers step first to see their latest changes. A missing graphic
    // is recorded as a failure and gives -1, which is no valid opacity, so the comparison fails as
    // well.
    float AlphaOf(const ui::Graphic& graphic) {
        for (const auto& element : canvas->elements())
            if (element.graphic == &graphic) return element.alpha;
        ADD_FAILURE() << "graphic not collected";
        return -1;
    }
    ui::Image& ImageOn(std::string name, Transform& parent) {
        return Element(std::move(name), parent, {0.5f, 0.5f}, {0, 0}, {100, 100})
            .AddComponent<ui::Image>();
    }
    // Asks the system's own list of roots. The tests check it next to the canvas's isRootCanvas
    // flag, because the two answers have to agree.
    bool IsDrawnRoot(const ui::Canvas& candidate) {
        const auto roots = ui::CanvasSystem::Current().rootCanvases();
        return std::ranges::find(roots, &candidate) != roots.end();
    }
};

TEST_F(CanvasMembership, GraphicsAddedEnabledDisabledOrDestroyedMidRunShowInTreeOrder) {
    // Graphics outside the canvas, before and after it in the hierarchy, are never its own.
    GameObject& before = world.Create("Loose before");
    before.AddComponent<ui::Image>();
    // Moves the loose object ahead of the canvas, while the other one is created after it, so both
    // sides of the canvas are covered.
    before.transform().SetAsFirstSibling();
    ui::Image& first = ImageOn("First", canvas->transform());
    world.Create("Loose after").AddComponent<ui::Image>();
    using List = std::vector<const ui::Graphic*>;
    EXPECT_EQ(Collected(), List{&first});

    GameObject& panel = Element("Panel", {0.5f, 0.5f}, {0, 0}, {400, 400});
    ui::Image& nested = ImageOn("Nested", panel.transform());
    ui::Image& onPanel = panel.AddComponent<ui::Image>();
    // Added last but expected first: the order follows the tree, not the time of joining. In the
    // same way the panel's image comes before the nested one that was added earlier.
    ui::Image& onCanvas = canvas->gameObject().AddComponent<ui::Image>();
    EXPECT_EQ(Collected(), (List{&onCanvas, &first, &onPanel, &nested}))
        << "parents before children, whenever each joined";

    // Moving the panel takes its whole subtree along, so the nested image also passes the first
    // one.
    panel.transform().SetAsFirstSibling();
    EXPECT_EQ(Collected(), (List{&onCanvas, &onPanel, &nested, &first}));

    // Disabling the graphic removes only itself and its child stays. Making the panel inactive
    // further down removes both.
    onPanel.SetEnabled(false);
    EXPECT_EQ(Collected(), (List{&onCanvas, &nested, &first}));
    onPanel.SetEnabled(true);
    panel.SetActive(false);
    EXPECT_EQ(Collected(), (List{&onCanvas, &first})) << "an inactive subtree is passed over";
    panel.SetActive(true);
    EXPECT_EQ(Collected(), (List{&onCanvas, &onPanel, &nested, &first}));

    // Both arguments are image components, not objects. Their references must not be used after
    // the step below.
    Destroy(nested);
    Destroy(onCanvas);
    world.Step(1); // they go at the end of this frame
    EXPECT_EQ(Collected(), (List{&onPanel, &first}));
}

TEST_F(CanvasMembership, GroupsAndLayoutsAddedOrDisabledMidRunTakeEffect) {
    GameObject& row = Element("Row", {0.5f, 0.5f}, {0, 0}, {400, 100});
    ui::Image& left = ImageOn("Left", row.transform());
    ui::Image& right = ImageOn("Right", row.transform());
    world.Step(1);
    EXPECT_FLOAT_EQ(AlphaOf(right), 1);

    auto& group = row.AddComponent<ui::CanvasGroup>();
    group.SetAlpha(0.5f);
    auto& outer = canvas->gameObject().AddComponent<ui::CanvasGroup>();
    outer.SetAlpha(0.5f);
    auto& layout = row.AddComponent<ui::HorizontalLayoutGroup>();
    world.Step(1);
    EXPECT_FLOAT_EQ(AlphaOf(right), 0.25f) << "groups added later still multiply";
    // Both images started at the same centre and are 100 units wide. Laid out without a gap, their
    // positions differ by exactly that width.
    EXPECT_EQ(left.rectTransform().anchoredPosition().x + 100,
              right.rectTransform().anchoredPosition().x)
        << "the row placed its children side by side";

    // The layout has to be disabled before the position is set, or the next step would place the
    // child again. With the row's group off too, only the canvas's 0.5 remains.
    group.SetEnabled(false);
    layout.SetEnabled(false);
    right.rectTransform().SetAnchoredPosition({0, 0});
    world.Step(1);
    EXPECT_FLOAT_EQ(AlphaOf(right), 0.5f);
    EXPECT_EQ(right.rectTransform().anchoredPosition(), Vector2(0, 0))
        << "a disabled layout group leaves its children where they are";
}

// There is no step between a change and the question that follows it, so the answer has to reflect
// groups and parents as they are at that moment.
TEST_F(CanvasMembership, GroupsAboveDecideInteractionAsTheyComeGoAndMove) {
    GameObject& panel = Element("Panel", {0.5f, 0.5f}, {0, 0}, {400, 400});
    GameObject& item = Element("Item", panel.transform(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    world.Step(1);
    EXPECT_TRUE(ui::CanvasGroup::AllowsInteraction(item));

    auto& outer = canvas->gameObject().AddComponent<ui::CanvasGroup>();
    outer.SetInteractable(false);
    EXPECT_FALSE(ui::CanvasGroup::AllowsInteraction(item));
    auto& inner = panel.AddComponent<ui::CanvasGroup>();
    inner.SetIgnoreParentGroups(true);
    EXPECT_TRUE(ui::CanvasGroup::AllowsInteraction(item)) << "the groups above it are ignored";
    // The roles are swapped: now the inner group refuses and the outer one allows. One refusing
    // group on the way up is enough.
    inner.SetInteractable(false);
    inner.SetIgnoreParentGroups(false);
    outer.SetInteractable(true);
    EXPECT_FALSE(ui::CanvasGroup::AllowsInteraction(item));
    inner.SetEnabled(false);
    EXPECT_TRUE(ui::CanvasGroup::AllowsInteraction(item)) << "a disabled group has no say";

    inner.SetEnabled(true);
    // Directly under the canvas only the outer group applies, and that one allows interaction
    // again.
    item.transform().SetParent(&canvas->transform());
    EXPECT_TRUE(ui::CanvasGroup::AllowsInteraction(item)) << "moved out from under the group";
    item.transform().SetParent(&panel.transform());
    EXPECT_FALSE(ui::CanvasGroup::AllowsInteraction(item)) << "and back";
}

// The canvas above may be enabled or not: either way the one below is part of its tree.
class NestedCanvas : public CanvasMembership, public ::testing::WithParamInterface<bool> {};

// Runs the same popup through two ways of gaining a canvas above it: one added to its parent
// object, and a move under another canvas's object. Each change is followed by a step before the
// flag and the list of roots are checked, and each is undone to show that the popup becomes a root
// again.
TEST_P(NestedCanvas, ACanvasMovedOrCoveredByAnotherStopsBeingARoot) {
    const bool aboveEnabled = GetParam();
    GameObject& frame = world.Create("Frame");
    GameObject& popupObject = world.Create("Popup", frame.transform());
    auto& popup = popupObject.AddComponent<ui::Canvas>();
    world.Step(1);
    ASSERT_TRUE(popup.isRootCanvas());
    ASSERT_TRUE(IsDrawnRoot(popup));

    // A canvas arriving above it, without any object moving.
    auto& cover = frame.AddComponent<ui::Canvas>();
    cover.SetEnabled(aboveEnabled);
    world.Step(1);
    EXPECT_FALSE(popup.isRootCanvas());
    EXPECT_FALSE(IsDrawnRoot(popup));
    // Only the canvas component is destroyed. The frame object stays as the popup's parent, so a
    // parent without a canvas doesn't stop the popup from being a root.
    Destroy(cover);
    world.Step(1);
    EXPECT_TRUE(popup.isRootCanvas()) << "the canvas above is gone";

    // Moving it under another canvas's object, and back out.
    GameObject& holder = world.Create("Holder");
    holder.AddComponent<ui::Canvas>().SetEnabled(aboveEnabled);
    world.Step(1);
    ASSERT_TRUE(popup.isRootCanvas());
    popupObject.transform().SetParent(&holder.transform());
    world.Step(1);
    EXPECT_FALSE(popup.isRootCanvas());
    EXPECT_FALSE(IsDrawnRoot(popup));
    popupObject.transform().SetParent(nullptr);
    world.Step(1);
    EXPECT_TRUE(popup.isRootCanvas());
    EXPECT_TRUE(IsDrawnRoot(popup));
}

// Runs the test twice, with the canvas above disabled and then enabled.
INSTANTIATE_TEST_SUITE_P(AboveEnabledOrNot, NestedCanvas, ::testing::Bool());

TEST_F(CanvasMembership, ANestedCanvasDrawsAsPartOfTheTreeAboveIt) {
    GameObject& popupObject = world.Create("Popup");
    popupObject.AddComponent<ui::Canvas>();
    ui::Image& inside = ImageOn("Inside", popupObject.transform());
    ui::Image& own = ImageOn("Own", canvas->transform());
    // On its own the popup is a separate root, so its image isn't among the elements of the
    // fixture's canvas.
    EXPECT_EQ(Collected(), std::vector<const ui::Graphic*>{&own});
    popupObject.transform().SetParent(&canvas->transform());
    // After the move the popup comes behind "Own" among the canvas's children, so its image is
    // collected last. The nested canvas doesn't keep its graphics to itself.
    EXPECT_EQ(Collected(), (std::vector<const ui::Graphic*>{&own, &inside}));
}

} // namespace
} // namespace engine::test
