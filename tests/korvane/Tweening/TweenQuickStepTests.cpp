// The engines step a running tween without callbacks through Tween::TryQuickStep and every other
// tween through Update. Both must give the same values, bit for bit, in every situation.
#include "TweeningFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace korvane::Tweening::test {
namespace {

struct QuickCase {
    std::string name;
    float duration;
    float delay;
    int maxLoops;
    LoopType loopType;
    TweenDelegates::Ease ease; // a preset is stored as a plain function, anything else apart
    bool ignoreTimescale;
    int completeAtStep;  // -1: never
    int pauseAtStep;     // paused for that one step; -1: never
    float fixedStep = 0; // 0: steps of uneven length
};

// What a test can see of a tween after a step.
struct Observed {
    float value;
    float time;
    int loop;
    int direction;
    bool alive;
    friend bool operator==(const Observed&, const Observed&) = default;
};

std::string Describe(const Observed& o) {
    return "value " + std::to_string(o.value) + ", time " + std::to_string(o.time) + ", loop " +
           std::to_string(o.loop) + ", direction " + std::to_string(o.direction) +
           (o.alive ? "" : ", released");
}

TEST_F(TweeningTest, TheQuickStepAndTheFullStepGiveIdenticalResults) {
    Start();
    const QuickCase cases[] = {
        {"linear, one cycle", 1, 0, BaseTweenData::MAX_LOOP_COUNT, LoopType::None, &Easing::Linear,
         false, -1, -1},
        {"delayed", 1, 0.5f, BaseTweenData::MAX_LOOP_COUNT, LoopType::None, &Easing::Linear, false,
         -1, -1},
        {"repeat three times", 0.5f, 0, 3, LoopType::Repeat, &Easing::Cubic::Out, false, -1, -1},
        {"ping-pong four times", 0.7f, 0.2f, 4, LoopType::PingPong, &Easing::Quadratic::InOut,
         false, -1, -1},
        {"overshooting ease", 1.3f, 0, 2, LoopType::PingPong, &Easing::Back::Out, false, -1, -1},
        {"unscaled time", 1, 0, BaseTweenData::MAX_LOOP_COUNT, LoopType::None,
         &Easing::Sinusoidal::In, true, -1, -1},
        {"duration zero", 0, 0, BaseTweenData::MAX_LOOP_COUNT, LoopType::None, &Easing::Linear,
         false, 3, -1},
        {"negative duration", -1, 0, BaseTweenData::MAX_LOOP_COUNT, LoopType::None, &Easing::Linear,
         false, -1, -1},
        {"completed while looping", 1, 0, 3, LoopType::Repeat, &Easing::Linear, false, 2, -1},
        {"completed in its delay", 1, 5, BaseTweenData::MAX_LOOP_COUNT, LoopType::None,
         &Easing::Linear, false, 1, -1},
        {"paused for a step", 1, 0, 2, LoopType::PingPong, &Easing::Exponential::InOut, false, -1,
         2},
        // Three steps of 0.1 add up to exactly 0.3 in single precision; the float just above
        // 0.3 is missed by one unit, and the one below is overshot.
        {"ends exactly on a step", 0.3f, 0, 3, LoopType::Repeat, &Easing::Linear, false, -1, -1,
         0.1f},
        {"one unit longer", std::nextafter(0.3f, 1.f), 0, 3, LoopType::Repeat, &Easing::Linear,
         false, -1, -1, 0.1f},
        {"one unit shorter", std::nextafter(0.3f, 0.f), 0, 3, LoopType::Repeat, &Easing::Linear,
         false, -1, -1, 0.1f},
        {"custom ease", 1, 0, BaseTweenData::MAX_LOOP_COUNT, LoopType::None,
         TweenDelegates::Ease([bend = 0.8f](float k) { return k * k * bend; }), false, -1, -1},
        {"custom ease, ping-pong in unscaled time", 0.6f, 0.1f, 3, LoopType::PingPong,
         TweenDelegates::Ease([bend = 1.2f](float k) { return k * bend - 0.1f; }), true, 4, 6},
    };
    for (const QuickCase& c : cases) {
        // Twins that differ only in an update callback, which keeps the second off the quick step.
        float quickValue = 0.25f, fullValue = 0.25f;
        auto build = [&](float& value) {
            BaseTweenData data;
            data.duration = c.duration;
            data.delay = c.delay;
            data.maxLoopsCount = c.maxLoops;
            data.loopType = c.loopType;
            data.ignoreTimescale = c.ignoreTimescale;
            TweenHandle handle = Tween::Create(data);
            handle.SetEase(c.ease).AddModule(FloatTo(value, 3));
            return handle;
        };
        TweenHandle quick = build(quickValue);
        TweenHandle full = build(fullValue);
        full.AddOnUpdate([] {});
        full.Push();
        quick.Push();
        auto observe = [](const TweenHandle& handle, float value) {
            const Tween* tween = handle.GetValue();
            return tween ? Observed{value, tween->Time(), tween->CurrentLoopCount(),
                                    tween->Direction(), true}
                         : Observed{value, 0, 0, 0, false};
        };
        for (int step = 0; step < 40; ++step) {
            if (step == c.completeAtStep) {
                quick.CompleteIfAlive();
                full.CompleteIfAlive();
            }
            const bool pause = step == c.pauseAtStep;
            quick.SetPauseIfAlive(pause);
            full.SetPauseIfAlive(pause);
            // Steps of uneven length, unscaled ones twice as long, so rounding and the time scale
            // show.
            const float scaled =
                c.fixedStep > 0 ? c.fixedStep : 0.05f + 0.013f * static_cast<float>(step % 7);
            Frame().UpdateTweens(scaled, 2 * scaled);
            const Observed q = observe(quick, quickValue), f = observe(full, fullValue);
            ASSERT_EQ(q, f) << c.name << ", step " << step << ": quick " << Describe(q)
                            << " / full " << Describe(f);
        }
        quick.StopIfAlive();
        full.StopIfAlive();
        Frame().UpdateTweens(0, 0);
        ASSERT_EQ(Frame().RunningCount(), 0) << c.name;
    }
}

TEST_F(TweeningTest, ATweenLeavesTheQuickStepWhenACallbackIsAddedWhileItRuns) {
    Start();
    float value = 0;
    TweenHandle handle = Tween::Create(1).AddModule(FloatTo(value, 1));
    handle.Push();
    Frame().UpdateTweens(0.25f, 0.25f);
    std::vector<float> seen;
    handle.AddOnUpdateIfAlive(
        [&](ITween& tween) { seen.push_back(static_cast<Tween&>(tween).Progress()); });
    int completions = 0;
    handle.AddOnCompleteIfAlive([&](ITween&) { ++completions; });
    Frame().UpdateTweens(0.25f, 0.25f);
    Frame().UpdateTweens(0.5f, 0.5f);
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.f}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(handle.IsAlive());
}

} // namespace
} // namespace korvane::Tweening::test
