/*
 * Checks curves that are evaluated as cubic Hermite segments between keys sorted by time. It
 * covers hand-computed values, the held ends, the factories, key insertion and the special cases
 * of infinite tangents and keys at equal times.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

// Tangents chosen so that every fault shows: key 1's in and out tangents differ, and the second
// segment is 2 long, so a tangent not scaled by the segment length gives another value.
class CurveOfThreeKeys : public testing::Test {
protected:
    // Each key is time, value, in tangent, out tangent.
    AnimationCurve curve{{{0, 0, 0, 2}, {1, 1, -3, 0}, {3, -1, -1, 5}}};
};

TEST_F(CurveOfThreeKeys, FollowsTheHermiteSegmentsBetweenKeys) {
    // Hand-computed: p(s) = h00·v0 + h10·out0·span + h01·v1 + h11·in1·span.
    struct Case {
        float time, value;
    };
    // At 1.5, s = 0.25 in the segment from 1 to 3: 0.84375·1 + 0 + 0.15625·(-1) +
    // (-0.046875)·(-1)·2 = 0.78125.
    for (Case c : {Case{0, 0}, Case{0.5f, 1.125f}, Case{1, 1}, Case{1.5f, 0.78125f}, Case{2, 0.25f},
                   Case{3, -1}}) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-6f);
    }
}

TEST_F(CurveOfThreeKeys, HoldsTheEndValuesOutsideTheKeys) {
    EXPECT_EQ(curve.Evaluate(-1), 0);
    EXPECT_EQ(curve.Evaluate(10), -1);
    // NaN compares false with every key time; the expected result is the first key's value.
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(AnimationCurve, WithoutKeysIsZeroAndWithOneKeyIsConstant) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    AnimationCurve one;
    one.AddKey(2, 7);
    for (float t : {-5.0f, 2.0f, 9.0f}) EXPECT_EQ(one.Evaluate(t), 7) << t;
}

TEST(AnimationCurve, FactoriesMakeLinearEasedAndConstantCurves) {
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(linear.Evaluate(1.5f), 3);
    AnimationCurve eased = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // With flat tangents the curve is 3t² - 2t³: 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(eased.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(eased.Evaluate(0.5f), 0.5f);
    AnimationCurve constant = AnimationCurve::Constant(0, 1, 3);
    EXPECT_FLOAT_EQ(constant.Evaluate(0.3f), 3);
}

TEST(AnimationCurve, KeysStaySortedByTime) {
    AnimationCurve curve;
    // AddKey returns the index at which the key landed, or -1 if a key already has that time; the
    // old key then keeps its value.
    EXPECT_EQ(curve.AddKey(1, 10), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 5), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 99), -1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys[1].value, 5);

    curve.SetKeys({{2, 20}, {0, 0}, {1, 10}});
    EXPECT_EQ(curve.keys[0].time, 0);
    EXPECT_EQ(curve.keys[2].time, 2);
    // The constructor sorts as well, and keys given without tangents equal the flat ones of
    // EaseInOut.
    EXPECT_EQ(AnimationCurve({{1, 1}, {0, 0}}), AnimationCurve::EaseInOut(0, 0, 1, 1));
}

TEST(AnimationCurve, InfiniteTangentsStepAndEqualTimesJump) {
    float inf = std::numeric_limits<float>::infinity();
    // An infinite out tangent holds the key's value right up to the next key.
    AnimationCurve stepped({{0, 1, 0, inf}, {1, 2, 0, 0}});
    EXPECT_EQ(stepped.Evaluate(0.99f), 1);
    EXPECT_EQ(stepped.Evaluate(1), 2);

    // Unlike AddKey, the constructor keeps both keys at time 1. The first ends the segment before
    // it, and the second counts from time 1 on.
    AnimationCurve jump({{0, 0}, {1, 0}, {1, 5}, {2, 5}});
    EXPECT_NEAR(jump.Evaluate(0.999f), 0, 1e-6f);
    EXPECT_EQ(jump.Evaluate(1), 5);
    EXPECT_EQ(jump.Evaluate(1.5f), 5);
}

} // namespace
} // namespace engine
