/*
 * Checks that a fitter turns the screen's safe area into anchors of a rectangle, as fractions of
 * the screen size. The fit happens once when the fitter becomes active and again only through Fit,
 * so the safe area and any target have to be set beforehand. Without a target the fitter works on
 * its own object.
 */
#include "engine/input/InputSystem.h"
#include "korvane/Components/SafeAreaFitter.h"
#include "tests/support/Near.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::Vector2;
using engine::test::Near;
using korvane::Components::SafeAreaFitter;

class SafeAreaFitterTest : public engine::test::WorldTest {};

TEST_F(SafeAreaFitterTest, AnchorsTheRectangleToTheSafeAreasFractionsOfTheScreen) {
    // Each edge is divided by the screen size: a bottom of 48 gives 48 / 960 = 0.05 and a top of
    // 48 + 864 gives 912 / 960 = 0.95.
    const struct {
        const char* what;
        Rect safeArea; // of the 540 × 960 screen
        Vector2 anchorMin, anchorMax;
    } cases[] = {
        {"the whole screen", Rect(0, 0, 540, 960), {0, 0}, {1, 1}},
        {"a notch on top and a bar below", Rect(0, 48, 540, 864), {0, 0.05f}, {1, 0.95f}},
        {"turned, notches at the sides", Rect(27, 0, 486, 960), {0.05f, 0}, {0.95f, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::InputSystem::Current().SetSafeArea(c.safeArea);
        auto& fitter = world.Create<SafeAreaFitter>("Safe");
        auto& rect = engine::ui::RectTransform::Of(fitter.gameObject());
        EXPECT_TRUE(Near(c.anchorMin, rect.anchorMin())) << "fitted when created";
        EXPECT_TRUE(Near(c.anchorMax, rect.anchorMax()));
    }
}

TEST_F(SafeAreaFitterTest, FitsItsTargetAgainOnlyWhenAsked) {
    auto& content = engine::ui::RectTransform::Of(world.Create("Content"));
    engine::GameObject& holder = world.Create("Holder");
    // An inactive holder delays the fit until the target is assigned; otherwise the fitter would
    // fit its own object first.
    holder.SetActive(false);
    auto& fitter = holder.AddComponent<SafeAreaFitter>();
    fitter.m_target = engine::Ref<engine::ui::RectTransform>(&content);
    // Bottom 96 / 960 = 0.1, top (96 + 768) / 960 = 0.9.
    engine::InputSystem::Current().SetSafeArea(Rect(0, 96, 540, 768));
    holder.SetActive(true);
    EXPECT_TRUE(Near(Vector2(0, 0.1f), content.anchorMin()));
    EXPECT_TRUE(Near(Vector2(1, 0.9f), content.anchorMax()));
    EXPECT_EQ(holder.GetComponent<engine::ui::RectTransform>(), nullptr)
        << "a target elsewhere leaves the fitter's own object alone";

    engine::InputSystem::Current().SetSafeArea(Rect(0, 0, 540, 960));
    world.Step();
    EXPECT_TRUE(Near(Vector2(0, 0.1f), content.anchorMin())) << "no fitting per frame";
    fitter.Fit();
    EXPECT_TRUE(Near(Vector2(0, 0), content.anchorMin()));
    EXPECT_TRUE(Near(Vector2(1, 1), content.anchorMax()));
}

} // namespace
