/*
 * Checks the clock that the static Time functions report while a Runtime drives the frames. Time
 * works only while a Runtime exists, and a second one cannot be built beside the first, so each
 * test makes its own and lets it go at the end of its scope. Most tests use a fixed frame time,
 * which makes the results independent of the wall clock.
 */
#include "engine/loop/Routine.h"
#include "engine/loop/Runtime.h"
#include "engine/loop/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

RuntimeOptions Deterministic(double frameTime) {
    RuntimeOptions options;
    options.fixedFrameTime = frameTime;
    options.fixedDeltaTime = 0.02;
    return options;
}

TEST(Time, AdvancesByTheFixedFrameTimeInDeterministicMode) {
    Runtime runtime(Deterministic(1.0 / 60.0));
    EXPECT_EQ(Time::frameCount(), 0);
    runtime.loop().RunFrames(3);
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Time::time(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.05f);
}

TEST(Time, FixedStepsFollowTheScaledTimeAccumulator) {
    Runtime runtime(Deterministic(1.0 / 60.0));
    int steps = 0;
    float deltaInStep = 0;
    bool flagInStep = false;
    runtime.loop().Hook(FrameStage::FixedUpdate).Add([&] {
        ++steps;
        deltaInStep = Time::deltaTime();
        flagInStep = Time::inFixedTimeStep();
    });
    runtime.loop().RunFrames(6); // 0.1 s: five steps of 0.02 s
    EXPECT_EQ(steps, 5);
    // Inside a fixed step deltaTime() is the step length of 0.02 s, not the frame's 1/60 s.
    EXPECT_FLOAT_EQ(deltaInStep, 0.02f);
    EXPECT_TRUE(flagInStep);
    EXPECT_FALSE(Time::inFixedTimeStep());
    EXPECT_FLOAT_EQ(Time::fixedTime(), 0.1f);
}

TEST(Time, ScaleZeroPausesScaledTimeAndFixedSteps) {
    Runtime runtime(Deterministic(0.1));
    int steps = 0;
    runtime.loop().Hook(FrameStage::FixedUpdate).Add([&] { ++steps; });
    Time::SetTimeScale(0);
    runtime.loop().RunFrames(5);
    EXPECT_EQ(steps, 0);
    EXPECT_FLOAT_EQ(Time::time(), 0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.5f);

    Time::SetTimeScale(0.5f);
    runtime.loop().Step();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    // At half speed a 0.02 s step lasts 0.02 / 0.5 = 0.04 s of unscaled time.
    EXPECT_FLOAT_EQ(Time::fixedUnscaledDeltaTime(), 0.04f);
    // The 0.1 s frame adds 0.05 s of scaled time: two steps of 0.02 s, with 0.01 s left over.
    EXPECT_EQ(steps, 2);
}

TEST(Time, LongFramesAreClampedToTheMaximumFrameTime) {
    Runtime runtime;
    runtime.loop().Step(2.0);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST(Time, TimeAndWaitsKeepAdvancingByMicrosecondFramesLateInARun) {
    Runtime runtime(Deterministic(2e-6)); // an uncapped headless frame
    // Must come before the long step, which would otherwise be cut to the default maximum of 1/3
    // s.
    Time::SetMaximumDeltaTime(100);
    runtime.loop().Step(40.0); // past 32 s, where a float sum stops growing by 2e-6
    std::vector<std::string> ended;
    // The captures live in the lambda object and not in the coroutine, so wait must stay alive
    // until its routines end. The parameters are taken by value because they are used after the
    // suspension.
    auto wait = [&](WaitInstruction instruction, std::string name) -> Routine {
        co_await instruction;
        ended.push_back(name);
    };
    runtime.routines().Start(wait(Seconds{0.01f}, "scaled"));
    runtime.routines().Start(wait(RealtimeSeconds{0.01f}, "realtime"));
    // 4000 frames of 2 µs make 8 ms, short of the 10 ms wait. The next 1001 bring it to 10.002 ms,
    // one frame more than needed, so rounding cannot hold the waits back.
    runtime.loop().RunFrames(4000);
    EXPECT_TRUE(ended.empty()) << "8 ms passed";
    runtime.loop().RunFrames(1001);
    EXPECT_THAT(ended, ElementsAre("scaled", "realtime"));
    EXPECT_NEAR(Time::time(), 40.01f, 1e-5f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 40.01f, 1e-5f);
}

TEST(Time, NeedsARuntimeAndRejectsNonsense) {
    // No Runtime exists yet at this point, so even reading the time throws.
    EXPECT_THROW(Time::deltaTime(), InvalidOperationException);
    Runtime runtime;
    EXPECT_THROW(Time::SetTimeScale(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(Time::SetFixedDeltaTime(0), ArgumentOutOfRangeException);
    EXPECT_THROW(Runtime second, InvalidOperationException);
}

} // namespace
} // namespace engine
