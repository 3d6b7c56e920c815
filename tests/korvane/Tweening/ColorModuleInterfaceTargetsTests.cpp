// Colour modules aimed at the interface: a group's alpha and a graphic's colour.
#include "TweeningFixture.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Image.h"
#include "korvane/Tweening/ColorModule.h"

#include <gtest/gtest.h>

namespace korvane::Tweening::test {
namespace {

// The engines are started in SetUp, so a test can push a tween at once and then move time by hand
// through Advance.
class ColorModuleInterfaceTargets : public TweeningTest {
protected:
    void SetUp() override { Start(); }
    // One second with linear easing makes the elapsed seconds equal to the blend factor, so
    // Advance(0.5f) means halfway. The handle is local, but the engine holds the pushed tween
    // after Run returns.
    void Run(ModulePtr module) {
        TweenHandle handle = Tween::Create(1)
                                 .SetEase(TweenDelegates::Ease(Easing::Linear))
                                 .AddModule(std::move(module));
        handle.Push(UpdateType::Frame);
    }
    // Passes the same time as scaled and unscaled delta.
    void Advance(float seconds) { Frame().UpdateTweens(seconds, seconds); }
};

TEST_F(ColorModuleInterfaceTargets, AGroupFadesItsAlphaFromWhereItWas) {
    auto& group = world.Create<engine::ui::CanvasGroup>("Panel");
    group.SetAlpha(0.5f);
    Run(ColorModule::Get(group, 0.0f));
    Advance(0.5f);
    // Halfway from 0.5 to 0 is 0.25, which shows that the start was read from the group.
    EXPECT_FLOAT_EQ(group.alpha(), 0.25f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);

    // Given through the general form without the alpha flag, a group still changes only its alpha.
    group.SetAlpha(1.0f);
    Run(ColorModule::Get(engine::Color(1, 1, 1, 0.5f), std::nullopt, ColorTargetType::CanvasGroup,
                         false, &group, nullptr, nullptr, nullptr, 0, {}));
    Advance(1.0f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.5f);
}

TEST_F(ColorModuleInterfaceTargets, AGraphicBlendsItsColourOrOnlyItsAlpha) {
    auto& image = world.Create<engine::ui::Image>("Bar");
    image.SetColor(engine::Color(0, 0, 0, 1));
    Run(ColorModule::Get(image, ColorAggregator(engine::Color(1, 0.5f, 0, 0))));
    Advance(0.5f);
    // All four channels blend: green goes from 0 to 0.5 and stands at 0.25, alpha from 1 to 0 and
    // stands at 0.5.
    EXPECT_EQ(image.color(), engine::Color(0.5f, 0.25f, 0, 0.5f));

    auto& faded = world.Create<engine::ui::Image>("Icon");
    faded.SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1));
    // The last argument limits the blend to alpha, so the white of the target colour is ignored.
    Run(ColorModule::Get(faded, ColorAggregator(engine::Color(1, 1, 1, 0)), true));
    Advance(0.5f);
    EXPECT_EQ(faded.color(), engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
}

} // namespace
} // namespace korvane::Tweening::test
