/*
 * Checks timers that run on the tween engines, stepping those engines by hand. Starting a timer
 * gives a tick at zero, steps give further ticks, and passing the duration ends it and calls the
 * end callback; stopping it does not. Timers made with Create belong to the caller, while those
 * from the static Start are pooled and come back when they end.
 */
#include "TweeningFixture.h"
#include "korvane/Tweening/Timer.h"

#include <gmock/gmock.h>

namespace korvane::Tweening::test {
namespace {

using ::testing::ElementsAre;

TEST_F(TweeningTest, ATimerTicksWithUnclampedElapsedTimesThenEnds) {
    Start();
    std::vector<float> ticks;
    int ends = 0;
    auto timer = Timer::Create(
        1, [&](Timer&) { ++ends; }, [&](Timer&, float elapsed) { ticks.push_back(elapsed); });
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_TRUE(timer->Start());
    EXPECT_FALSE(timer->Start()) << "already running";
    // Start already ticked with 0, so four steps make five ticks. The last one reports 1.2 and is
    // not cut to the duration of 1.
    for (int i = 0; i < 4; ++i) Frame().UpdateTweens(0.3f, 0.3f);
    ASSERT_EQ(ticks.size(), 5u);
    const float expected[] = {0, 0.3f, 0.6f, 0.9f, 1.2f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(ticks[i], expected[i], 1e-6f) << i;
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_NEAR(timer->ElapsedTime(), 1.2f, 1e-6f);
}

TEST_F(TweeningTest, StopRestartAndDurationFollowWhetherTheTimerRuns) {
    Start();
    int ends = 0;
    auto timer = Timer::Create(1, [&](Timer&) { ++ends; });
    // The return value tells whether the timer was running before the call, not whether it runs
    // afterwards; the second Restart below therefore gives true.
    EXPECT_FALSE(timer->Restart()) << "not running: it starts but reports false";
    EXPECT_TRUE(timer->IsRunning());
    try {
        timer->SetDuration(2);
        FAIL() << "changed while running";
    } catch (const engine::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Can't set timer duration while it running");
    }
    EXPECT_TRUE(timer->Restart());
    EXPECT_TRUE(timer->Stop());
    EXPECT_FALSE(timer->Stop());
    // Five seconds pass on a stopped timer of one second, and the end callback still does not run.
    for (int i = 0; i < 5; ++i) Frame().UpdateTweens(1, 1);
    EXPECT_EQ(ends, 0);
    // Allowed again, since the timer is stopped. The step of 1 then passes the new duration of
    // 0.5.
    timer->SetDuration(0.5f);
    timer->Start();
    Frame().UpdateTweens(1, 1);
    EXPECT_EQ(ends, 1);
    timer->SetDuration(3);
    EXPECT_EQ(timer->Duration(), 3);
}

TEST_F(TweeningTest, APooledTimerReturnsOnlyWhenItEnds) {
    Start();
    const int pooled = Timer::PooledCount();
    int ends = 0;
    Timer& ending = Timer::Start(0.5f, [&](Timer&) { ++ends; });
    Timer& stopped = Timer::Start(0.5f, {});
    EXPECT_NE(&ending, &stopped);
    stopped.Stop();
    for (int i = 0; i < 3; ++i) Frame().UpdateTweens(0.5f, 0.5f);
    EXPECT_EQ(ends, 1);
    // The two starts take up to two timers from the pool and one comes back. With 3 pooled before,
    // 1 + 1 = 2 remain; with none, 0 + 1 = 1.
    EXPECT_EQ(Timer::PooledCount(), std::max(pooled - 2, 0) + 1) << "the stopped one stays out";
    Timer& again = Timer::Start(1, {});
    EXPECT_EQ(&again, &ending) << "the ended timer is reused";
    again.Stop();
}

TEST_F(TweeningTest, ATimerCanIgnoreTheTimeScale) {
    Start();
    float elapsed = 0;
    auto timer = Timer::Create(
        5, {}, [&](Timer&, float e) { elapsed = e; }, UpdateType::Frame, true);
    timer->Start();
    // Scaled time stands still, as in a paused game, and unscaled time moves by 0.25. The timer
    // must follow the second value.
    Frame().UpdateTweens(0, 0.25f);
    EXPECT_FLOAT_EQ(elapsed, 0.25f);
}

} // namespace
} // namespace korvane::Tweening::test
