#include "engine/render/Animator.h"
#include "tests/engine/ui/canvas/CanvasFixture.h"
#include "tests/support/Near.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Interface animations are clips on local position and scale: the rectangle folds the moves into
// its anchored position, so layout and hit tests follow the animation.
TEST_F(CanvasTest, AClipSlidesAndScalesAnInterfaceElementThroughItsRectTransform) {
    GameObject& panel = Element("Panel", {0.5f, 0.5f}, {0, 0}, {200, 100});
    AnimationClip slide;
    slide.SetName("SlideIn");
    slide.curves.push_back({"", "localPosition.x", AnimationCurve::Linear(0, -400, 1, 0)});
    slide.curves.push_back({"", "localScale.y", AnimationCurve::Linear(0, 0, 1, 1)});
    AnimatorController controller;
    AnimatorState& shown = controller.states.emplace_back();
    shown.name = "Shown";
    shown.clip = &slide;
    Animator& animator = panel.AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(&controller);

    world.Step(31); // half-way
    auto& rect = ui::RectTransform::Of(panel);
    EXPECT_TRUE(Near(Vector2(-200, 0), rect.anchoredPosition(), 1e-2f));
    EXPECT_NEAR(panel.transform().localScale().y, 0.5, 1e-4);
    world.Step(60);
    EXPECT_TRUE(Near(Vector2(0, 0), rect.anchoredPosition(), 1e-2f));
}

} // namespace
} // namespace engine::test
