/*
 * Checks the rim flash of a hole by stepping the world and reading colour and intensity back from
 * the rim slot's property block. GoodFeedback and BadFeedback set the colour and start a tween
 * that plays the curve, and the tests look at its start, middle, end, restart and interruption.
 * With 60 frames a second and a flash of 30 frames, each frame adds 1/30 to the intensity.
 */
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/feedback/HoleFeedback.h"
#include "tests/korvane/Tweening/TweeningFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using game::HoleFeedback;

// A hole whose rim is the second slot of its renderer, with a flash of 0.5 s (30 frames) whose
// intensity is its progress, so a frame count reads straight as an intensity.
class HoleFeedbackTest : public korvane::Tweening::test::TweeningTest {
protected:
    engine::Material body{"Lit"}, rim{"Rim"};
    engine::MeshRenderer& renderer = world.Create<engine::MeshRenderer>("Hole");
    HoleFeedback& feedback = renderer.gameObject().AddComponent<HoleFeedback>();

    void SetUp() override {
        Start();
        renderer.SetSharedMaterials({&body, &rim});
        feedback._holeMaterial.Renderer = &renderer;
        feedback._holeMaterial.SlotIndex = 1;
        // Green differs from the default white, so the tests can tell the configured colour from
        // the default. The bad colour keeps its default, red.
        feedback._goodColor = Color::Green();
        feedback._feedbackDuration = 0.5f;
        feedback._colorFeedbackCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        // The fields are filled in after the component was added, so the dark rim in the good
        // colour that the first test finds is written during this step.
        world.Step();
    }
    float Intensity() const {
        return feedback._holeMaterial.GetFloat(HoleFeedback::FEEDBACK_ITENSITY_PROPERTY);
    }
    Color Emission() const {
        return feedback._holeMaterial.GetColor(HoleFeedback::EMISSION_FEEDBACK_COLOR);
    }
};

// Needs no world: the component is built on its own and only its constants and defaults are read.
// The names must match the shader's properties to the letter, so they are compared as text.
TEST(HoleFeedbackDefaults, AreTheRimsNamesAndColours) {
    EXPECT_STREQ(HoleFeedback::EMISSION_FEEDBACK_COLOR, "_EmissionFeedbackColor");
    EXPECT_STREQ(HoleFeedback::FEEDBACK_ITENSITY_PROPERTY, "_FeedbackIntensity");
    HoleFeedback feedback;
    EXPECT_EQ(feedback._goodColor, Color(1, 1, 1, 1));
    EXPECT_EQ(feedback._badColor, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(feedback._feedbackDuration, 0.3f);
}

TEST_F(HoleFeedbackTest, TheRimStartsDarkInTheGoodColourOnItsOwnSlot) {
    EXPECT_FLOAT_EQ(Intensity(), 0);
    EXPECT_EQ(Emission(), Color::Green());
    engine::MaterialPropertyBlock first;
    renderer.GetPropertyBlock(first, 0);
    EXPECT_TRUE(first.isEmpty()) << "the body's slot is untouched";
    // The value lives in the renderer's block for that slot. Written to the shared material, it
    // would show on every renderer that uses it.
    EXPECT_FALSE(rim.HasProperty(HoleFeedback::FEEDBACK_ITENSITY_PROPERTY));
}

TEST_F(HoleFeedbackTest, AFlashPlaysTheCurveOverItsDurationAndEnds) {
    feedback.BadFeedback();
    EXPECT_EQ(Emission(), Color::Red());
    world.Step(15);
    EXPECT_NEAR(Intensity(), 0.5f, 1e-4f);
    EXPECT_TRUE(feedback.ColorFeedbackTween().IsAlive());
    // 31 frames in all, one past the 30 of the flash, so the tween has ended and the curve's last
    // value stays.
    world.Step(16);
    EXPECT_NEAR(Intensity(), 1, 1e-4f) << "the curve's end";
    EXPECT_FALSE(feedback.ColorFeedbackTween().IsAlive());
}

TEST_F(HoleFeedbackTest, ASecondFlashStopsTheFirstAndStartsTheCurveAgainInItsOwnColour) {
    feedback.BadFeedback();
    world.Step(20);
    ASSERT_NEAR(Intensity(), 20.f / 30, 1e-4f);
    int firstCompleted = 0;
    // Attached while the first flash still runs, because the second one replaces the tween that
    // this handle gives.
    feedback.ColorFeedbackTween().Value()->Completed().Add(
        [&](korvane::Tweening::ITween&) { ++firstCompleted; });

    feedback.GoodFeedback();
    EXPECT_EQ(Emission(), Color::Green());
    world.Step(3);
    // Three frames from the start give 0.1. A flash that went on from the first would be at 23/30,
    // about 0.77.
    EXPECT_NEAR(Intensity(), 3.f / 30, 1e-4f) << "from the curve's beginning";
    // 33 frames after the restart are enough for both flashes to have ended, so a first tween that
    // was still alive would have counted its completion by now.
    world.Step(30);
    EXPECT_EQ(firstCompleted, 0) << "the first flash was stopped without its callbacks";
    EXPECT_EQ(Emission(), Color::Green());
}

TEST_F(HoleFeedbackTest, DisablingStopsTheFlashWhereItIs) {
    feedback.GoodFeedback();
    world.Step(6);
    feedback.SetEnabled(false);
    world.Step(6);
    // The value stays at 6/30 = 0.2, neither falling back to dark nor running on to the end.
    EXPECT_NEAR(Intensity(), 6.f / 30, 1e-4f);
    EXPECT_FALSE(feedback.ColorFeedbackTween().IsAlive()) << "the engine let it go";
}

} // namespace
