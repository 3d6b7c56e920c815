// The frame-rate cap, checked on a clock whose time moves only when the pacer sleeps or yields.
#include "engine/loop/FramePacer.h"
#include "engine/loop/Runtime.h"
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;
using Ms = std::chrono::duration<double, std::milli>;

// A sleep wakes `oversleep` late, a yield takes `yieldTime`, as a real thread's would.
class FakePacingClock final : public PacingClock {
public:
    // Starts at the clock's epoch, so Milliseconds reads as the time elapsed in the test.
    TimePoint now{};
    Duration oversleep = 300us;
    Duration yieldTime = 50us;
    std::vector<Duration> sleeps;
    int yields = 0;

    TimePoint Now() override { return now; }
    void SleepFor(Duration duration) override {
        sleeps.push_back(duration);
        now += duration + oversleep;
    }
    void Yield() override {
        ++yields;
        now += yieldTime;
    }
    double Milliseconds() const { return Ms(now.time_since_epoch()).count(); }
};

// Each due time is the previous one plus 20 ms, unless that is already more than a period past. At
// 110 the due time 100 is 10 ms late and is kept, so 120 follows. At 250 the next due time would
// be 140, which is 110 ms late, so the schedule restarts at 250 and continues with 270.
TEST(FramePacer, FramesAreDueOnePeriodApartAndALateRunStartsTheScheduleAfresh) {
    FakePacingClock clock;
    FramePacer pacer(clock);
    pacer.SetTargetFrameRate(50); // a frame every 20 ms
    const struct {
        double now, due; // ms
        const char* what;
    } frames[] = {
        {0, 0, "the first frame starts at once"},
        {5, 20, "a quick frame waits for the next period"},
        {25, 40, "the schedule counts from the due time, not from when the wait ended"},
        {50, 60, ""},
        {70, 80, ""},
        {110, 100, "a little late: due in the past, so it starts at once"},
        {112, 120, "and the next one is still a period after that due time"},
        {250, 250, "more than a period late: the schedule starts afresh, no catch-up burst"},
        {255, 270, ""},
    };
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.what);
        const auto at = PacingClock::TimePoint(
            std::chrono::duration_cast<PacingClock::Duration>(Ms(frame.now)));
        const double due = Ms(pacer.NextFrameDue(at).time_since_epoch()).count();
        // The tolerance is one microsecond, which absorbs rounding between double milliseconds and
        // clock ticks.
        EXPECT_NEAR(due, frame.due, 1e-3) << "at " << frame.now << " ms";
    }
}

TEST(FramePacer, UncappedRatesLetEveryFrameStartAtOnce) {
    for (int rate : {-1, 0, -30}) {
        FakePacingClock clock;
        FramePacer pacer(clock);
        // The pacer is switched on so that the rate alone explains the missing wait.
        pacer.SetEnabled(true);
        pacer.SetTargetFrameRate(rate);
        for (int i = 0; i < 3; ++i) pacer.WaitForNextFrame();
        // An unmoved clock also proves that nothing yielded, since each yield adds 50 us.
        EXPECT_EQ(clock.Milliseconds(), 0) << rate;
        EXPECT_TRUE(clock.sleeps.empty()) << rate;
    }
}

TEST(FramePacer, WaitsBySleepingMostOfTheTimeAndYieldingTheLastStretch) {
    FakePacingClock clock;
    FramePacer pacer(clock);
    pacer.SetEnabled(true);
    pacer.SetTargetFrameRate(50);
    pacer.WaitForNextFrame();
    EXPECT_TRUE(clock.sleeps.empty()) << "the first frame starts at once";

    clock.now += 2ms; // the frame's work
    pacer.WaitForNextFrame();
    ASSERT_EQ(clock.sleeps.size(), 1u);
    // The sleep stops 1 ms short to leave room for waking late: 2 + 17 + 0.3 = 19.3 ms. Yields of
    // 0.05 ms then cover the last 0.7 ms, so the overshoot stays below one yield.
    EXPECT_EQ(clock.sleeps[0], 17ms) << "18 ms remain; the last one is yielded, not slept";
    EXPECT_GE(clock.Milliseconds(), 20.0);
    EXPECT_LT(clock.Milliseconds(), 20.05) << "returns as soon as the frame is due";
    EXPECT_GT(clock.yields, 0);

    // The clock now reads about 50 ms and the frame was due at 40, so it starts at once.
    clock.now += 30ms; // a frame longer than the period: no wait at all
    clock.sleeps.clear();
    clock.yields = 0;
    pacer.WaitForNextFrame();
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_EQ(clock.yields, 0);
}

TEST(FramePacer, TheFrameLoopWaitsForItOnlyForWallClockFrames) {
    // Declared before the runtime so that it is destroyed after the pacer that uses it.
    FakePacingClock clock;
    Runtime runtime;
    FramePacer& pacer = runtime.loop().pacer();
    pacer.SetClock(clock);
    EXPECT_EQ(Application::targetFrameRate(), -1) << "a run starts uncapped";
    Application::SetTargetFrameRate(50);
    EXPECT_EQ(pacer.targetFrameRate(), 50);

    for (int i = 0; i < 3; ++i) runtime.loop().Step();
    EXPECT_EQ(clock.Milliseconds(), 0) << "the pacer waits only when the player enables it";

    // The three frames start at 0, 20 and 40 ms. The upper bound leaves room for one yield of
    // overshoot in each of the two waits.
    pacer.SetEnabled(true);
    for (int i = 0; i < 3; ++i) runtime.loop().Step();
    EXPECT_GE(clock.Milliseconds(), 40.0) << "three frames at 50 a second span two periods";
    EXPECT_LT(clock.Milliseconds(), 40.1);

    const double before = clock.Milliseconds();
    // The pacer stays enabled at 50 a second here; the fixed frame time alone must turn the
    // waiting off.
    runtime.loop().SetFixedFrameTime(0.01);
    for (int i = 0; i < 3; ++i) runtime.loop().Step();
    EXPECT_EQ(clock.Milliseconds(), before) << "deterministic frames never wait";
}

TEST(FramePacer, TheTargetRateBelongsToTheRun) {
    Application::SetTargetFrameRate(30); // no run: nothing to cap
    EXPECT_EQ(Application::targetFrameRate(), -1);
    {
        // The block ends this run before the next Runtime is built, so a rate of 30 seen
        // afterwards would have leaked from one run to another.
        Runtime runtime;
        Application::SetTargetFrameRate(30);
        EXPECT_EQ(Application::targetFrameRate(), 30);
    }
    Runtime next;
    EXPECT_EQ(Application::targetFrameRate(), -1);
}

} // namespace
} // namespace engine
