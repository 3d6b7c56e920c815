// The bar maps its value into 0..1 between its minimum and maximum, shows it at once when
// enabled and smoothly afterwards, and colours its graphic along the gradient.
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/Slider.h"
#include "korvane/MVVMComponents/ProgressBarApplicator.h"
#include "tests/korvane/MVVMComponents/ApplicatorFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace korvane::MVVM;
using Mode = ProgressBarApplicator::Mode;

// Drives a progress bar through model properties or SetProgress and checks the fill on an image or
// a slider. Bar builds an inactive image-filled bar bound to "progress", the test adjusts its
// range and smoothing, and Enabled activates it, at which point the current value shows without
// animation. Later property changes animate from the shown fill unless the smoothing time is 0, so
// those tests step the world before checking the result.
class ProgressBarTest : public korvane::MVVM::test::ApplicatorTest {
protected:
    FloatProperty& progress() { return member<FloatProperty>("progress"); }
    FloatProperty& goal() { return member<FloatProperty>("goal"); }

    // An inactive image-filled bar showing "progress"; activate it to start.
    ProgressBarApplicator& Bar() {
        engine::GameObject& object = Inactive("Bar");
        image = &object.AddComponent<engine::ui::Image>();
        auto& bar = object.AddComponent<ProgressBarApplicator>();
        bar.SetMode(Mode::ImageFill);
        bar.SetImage(image);
        bar.Value() = Property<float>(&progress());
        return bar;
    }
    // Returns the same bar, so that building and activating fit in one expression.
    ProgressBarApplicator& Enabled(ProgressBarApplicator& bar) {
        bar.gameObject().SetActive(true);
        return bar;
    }

    // Points to the image of the bar made last, as each call of Bar overwrites it. A test with
    // several bars has to compare their Progress instead.
    engine::ui::Image* image = nullptr;
};

TEST_F(ProgressBarTest, TheValueSettlesBetweenMinimumAndMaximum) {
    struct Case {
        float min, max, value, fill;
    };
    // A reversed range works too: for min 20, max 10 and value 12 the fill is (12 - 20) / (10 -
    // 20) = 0.8. An empty range such as 2 to 2 gives 0 on either side of it, and so does NAN.
    const Case cases[] = {{0, 1, 0.5f, 0.5f}, {0, 1, -3, 0}, {0, 1, 7, 1},       {10, 20, 15, 0.5f},
                          {2, 2, 5, 0},       {2, 2, -5, 0}, {20, 10, 12, 0.8f}, {0, 1, NAN, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "min " << c.min << ", max " << c.max << ", value " << c.value);
        // Bars of earlier cases stay active and follow the same property, but "image" now belongs
        // to the new one.
        ProgressBarApplicator& bar = Bar();
        bar.MinValue() = ValueProvider<float>(c.min);
        bar.MaxValue() = ValueProvider<float>(c.max);
        progress().SetValue(c.value);
        Enabled(bar);
        EXPECT_FLOAT_EQ(bar.Progress(), c.fill) << "shown at once when enabled";
        EXPECT_FLOAT_EQ(image->fillAmount(), c.fill);
        // Moves the value away and back before any step, so the bar is retargeted twice and must
        // still end at the expected fill.
        progress().SetValue(0.25f);
        progress().SetValue(c.value);
        // The default smoothing is half done after 15 steps, so 31 steps are one more than the
        // whole way needs.
        world.Step(31);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.fill) << "settles there after a change";
    }
}

TEST_F(ProgressBarTest, ChangesAnimateFromTheShownFill) {
    progress().SetValue(0.8f);
    ProgressBarApplicator& bar = Enabled(Bar());
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.8f);

    progress().SetValue(0.2f);
    // Half way from 0.8 to 0.2 is 0.5.
    world.Step(15);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-4f) << "half way after half the smoothing time";
    // The new target arrives in the middle of an animation. The shown fill must not jump, and a
    // full smoothing time starts again from 0.5, which gives 0.75 after 15 more steps.
    progress().SetValue(1.0f);
    EXPECT_NEAR(bar.Progress(), 0.5f, 1e-4f) << "restarts from the shown fill";
    world.Step(15);
    EXPECT_NEAR(image->fillAmount(), 0.75f, 1e-4f);
    world.Step(16);
    EXPECT_EQ(image->fillAmount(), 1.0f) << "ends exactly on the target";

    // From here on a change shows inside SetValue itself, so no step is needed before the check.
    bar.Smoothing().smoothTime = 0;
    progress().SetValue(0.3f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.3f) << "no smoothing time: at once";
}

TEST_F(ProgressBarTest, AMaximumFromAPropertyRetargetsTheBar) {
    progress().SetValue(5);
    goal().SetValue(10);
    ProgressBarApplicator& fromGoal = Bar();
    // This maximum follows "goal", while the next bar's is the constant 10. Raising the goal to 20
    // therefore moves only the first bar, from 5 / 10 to 5 / 20 = 0.25.
    fromGoal.MaxValue() = ValueProvider<float>(Property<float>(&goal()));
    fromGoal.Smoothing().smoothTime = 0;
    Enabled(fromGoal);
    ProgressBarApplicator& constant = Bar();
    constant.MaxValue() = ValueProvider<float>(10.0f);
    constant.Smoothing().smoothTime = 0;
    Enabled(constant);
    ProgressBarApplicator& unbound = Bar();
    // An empty property leaves the bar without a value to follow. The fill is set while the object
    // is still inactive and has to survive activation.
    unbound.Value() = Property<float>();
    unbound.SetProgress(0.4f, true);
    Enabled(unbound);

    goal().SetValue(20);
    EXPECT_FLOAT_EQ(fromGoal.Progress(), 0.25f);
    EXPECT_FLOAT_EQ(constant.Progress(), 0.5f);
    progress().SetValue(8);
    EXPECT_FLOAT_EQ(fromGoal.Progress(), 0.4f);
    EXPECT_FLOAT_EQ(constant.Progress(), 0.8f);
    EXPECT_FLOAT_EQ(unbound.Progress(), 0.4f) << "a bar without a value keeps its fill";

    // While disabled the bar keeps 8 / 10 = 0.8. On activation it reads the property again and
    // shows 2 / 10 = 0.2.
    constant.gameObject().SetActive(false);
    progress().SetValue(2);
    EXPECT_FLOAT_EQ(constant.Progress(), 0.8f) << "a disabled bar does not follow";
    constant.gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(constant.Progress(), 0.2f) << "re-enabled, it shows the value at once";
}

TEST_F(ProgressBarTest, ASliderShowsTheFillAndTheGraphicTakesTheGradientsColour) {
    engine::GameObject& object = Inactive("Bar");
    auto& slider = object.AddComponent<engine::ui::Slider>();
    // Starts from a range other than 0 to 1, so the checks below prove that the bar sets the
    // slider's range itself.
    slider.SetMaxValue(50);
    auto& tint = world.Create("Tint", canvas->transform()).AddComponent<engine::ui::Image>();
    auto& bar = object.AddComponent<ProgressBarApplicator>();
    // No mode and no value are set: the bar fills the slider by default, and SetProgress alone
    // decides the fill.
    bar.SetSlider(&slider);
    bar.SetLerpColor(true);
    bar.SetTargetGraphic(&tint);
    Enabled(bar);
    struct Case {
        float fill;
        engine::Color colour;
    };
    // The expected colours run from red at 0 to green at 0.2 and stay green above. A fill of 0.1
    // is half way, hence half red and half green.
    const Case cases[] = {
        {0, {1, 0, 0, 1}}, {0.1f, {0.5f, 0.5f, 0, 1}}, {0.2f, {0, 1, 0, 1}}, {0.7f, {0, 1, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        bar.SetProgress(c.fill, true);
        EXPECT_EQ(slider.minValue(), 0);
        EXPECT_EQ(slider.maxValue(), 1);
        EXPECT_FLOAT_EQ(slider.value(), c.fill);
        EXPECT_NEAR(tint.color().r, c.colour.r, 1e-5f);
        EXPECT_NEAR(tint.color().g, c.colour.g, 1e-5f);
        EXPECT_EQ(tint.color().b, 0);
        EXPECT_EQ(tint.color().a, 1);
    }
    bar.SetProgress(0, true);
    // Passing false animates towards 1 instead of jumping there, so 15 steps reach 0.5. That is
    // already past 0.2, which is why the graphic is fully green.
    bar.SetProgress(1, false);
    world.Step(15);
    EXPECT_NEAR(slider.value(), 0.5f, 1e-4f) << "the slider follows the smoothing";
    EXPECT_EQ(tint.color().g, 1);
}

} // namespace
