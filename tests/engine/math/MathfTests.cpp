/*
 * Checks the scalar helpers for interpolation, clamping, angles in degrees, wrapping, rounding,
 * comparison and smoothing. Most tests compare a single call with a worked value. SmoothDamp
 * instead carries its velocity from call to call in a variable of the caller, so its tests
 * simulate runs of frames at 60 per second.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(Mathf, LerpClampsItsParameterAndLerpUnclampedExtrapolates) {
    struct Case {
        float t, clamped, unclamped;
    };
    for (Case c : {Case{-0.5f, 10, 5}, Case{0, 10, 10}, Case{0.5f, 15, 15}, Case{1.5f, 20, 25}}) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, c.t), c.clamped);
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10, 20, c.t), c.unclamped);
    }
}

TEST(Mathf, ClampTakesItsTypeFromTheValue) {
    EXPECT_FLOAT_EQ(Mathf::Clamp(1.5f, 0, 1), 1);
    // If the integer bounds decided the type, 0.25 would be cut to 0.
    EXPECT_FLOAT_EQ(Mathf::Clamp(0.25f, 0, 1), 0.25f);
    EXPECT_EQ(Mathf::Clamp(-3, 0, 10), 0);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(-0.5f), 0);
}

TEST(Mathf, InverseLerpIsClampedAndZeroForAnEmptyRange) {
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 12.5f), 0.25f);
    // A reversed range works too: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20, 10, 12.5f), 0.75f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1);
    // The plain formula would divide 0 by 0 here.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 5), 0);
}

TEST(Mathf, AnglesGoTheShorterWayRound) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    // 540 is 180 after a full turn is taken off, and a half turn is reported as +180, not -180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(-720, 30), 30);
    // The result is not wrapped: it continues from a.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    // The parameter is clamped to 1, so the result stops at 350 + 20 = 370.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 2), 370);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    // A step larger than the 20 degrees left returns the target as given, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 25), 10);
}

TEST(Mathf, RepeatAndPingPongWrapNegativeTimesToo) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7, 3), 1);
    // Unlike std::fmod, which gives -1 here, the result lies in the range from 0 to the length.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::PingPong(2, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2);
    // The pattern repeats every 2 · 3 = 6, so 7 acts like 1, and -1 acts like 5, which gives 6 - 5
    // = 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(7, 3), 1);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1, 3), 1);
}

TEST(Mathf, MoveTowardsStopsAtTheTargetAndANegativeDeltaMovesAway) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, -3), -3);
}

TEST(Mathf, SignOfZeroIsOne) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1);
}

TEST(Mathf, RoundingSendsHalvesToTheEvenNeighbour) {
    struct Case {
        float value;
        int rounded, floor, ceil;
    };
    for (Case c :
         {Case{0.5f, 0, 0, 1}, Case{1.5f, 2, 1, 2}, Case{2.5f, 2, 2, 3}, Case{2.6f, 3, 2, 3},
          Case{-0.5f, 0, -1, 0}, Case{-1.5f, -2, -2, -1}, Case{-2.4f, -2, -3, -2}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded);
        // If -0.5 rounds to negative zero this still passes, since -0.0 == 0.0.
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.rounded));
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor);
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil);
    }
}

TEST(Mathf, ApproximatelyIsRelativeWithATinyFloorAtZero) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The gap of 0.5 at a million is 5e-7 of the value, while the rejected gap above is 1e-5 of
    // it.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, SmoothStepEasesInAndOutAndClamps) {
    // 3 · 0.25² - 2 · 0.25³ = 0.15625, times the range of 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, -1), 0);
}

TEST(Mathf, SmoothDampApproachesTheTargetWithoutOvershooting) {
    for (float target : {10.0f, -10.0f}) {
        SCOPED_TRACE(target);
        float value = 0, velocity = 0, previousGap = std::fabs(target);
        for (int frame = 0; frame < 120; ++frame) {
            // The same velocity variable must go into each call, as the function updates it for
            // the next frame.
            value = Mathf::SmoothDamp(value, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
            float gap = std::fabs(target - value);
            ASSERT_LE(gap, previousGap) << "frame " << frame;
            // Both runs start at 0, so this product turns negative only once the value has passed
            // the target, whichever sign the target has.
            ASSERT_GE((target - value) * target, 0) << "crossed the target at frame " << frame;
            previousGap = gap;
        }
        EXPECT_NEAR(value, target, 0.01f);
    }
}

TEST(Mathf, SmoothDampIsSlowedByTheMaximumSpeed) {
    auto afterOneSecond = [](float maxSpeed) {
        float value = 0, velocity = 0;
        for (int frame = 0; frame < 60; ++frame)
            value = Mathf::SmoothDamp(value, 100, velocity, 0.3f, maxSpeed, 1.0f / 60);
        return value;
    };
    EXPECT_GT(afterOneSecond(Mathf::Infinity), 90);
    // A limit of 5 units a second must keep the value far below the 90 that the unlimited run
    // passes.
    EXPECT_LT(afterOneSecond(5), 15);
}

} // namespace
} // namespace engine
