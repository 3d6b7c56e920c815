/*
 * Pins down the edge behaviour of small helpers for vectors, colours and bounds: rounding, open
 * and closed ranges, and whether an argument is changed in place or a new value returned. Inputs
 * are mostly chosen on a boundary, where a changed comparison or rounding mode would show.
 */
#include "korvane/Core/VectorExtensions.h"
#include "tests/support/Near.h"

#include <gtest/gtest.h>

namespace {

using namespace korvane::Core;
using engine::Vector2;
using engine::Vector3;
using engine::test::Near;

TEST(VectorExtTest, ToStringAndToInt) {
    // 1.25 and 3.5 are exact ties in binary and go to the even digit: 1.2 with one decimal, 4 with
    // none.
    EXPECT_EQ(VectorExt::ToString({1.25f, -2.0f, 3.5f}, 1), "1.2 -2.0 3.5");
    EXPECT_EQ(VectorExt::ToString({1.25f, -2.0f, 3.5f}, 0), "1 -2 4");
    // Conversion cuts towards zero and does not floor, so -1.9 gives -1 and -0.5 gives 0.
    EXPECT_EQ(VectorExt::ToInt(Vector3(1.9f, -1.9f, -0.5f)), engine::Vector3Int(1, -1, 0));
    EXPECT_EQ(VectorExt::ToInt(Vector2(2.5f, -3.7f)), engine::Vector2Int(2, -3));
    EXPECT_EQ(VectorExt::ToVector3(Vector2(1, 2), 3), Vector3(1, 2, 3));
}

TEST(VectorExtTest, RandomFromARangeStaysInsideIt) {
    RandomSource random(11);
    bool sawLow = false, sawHigh = false;
    // A float range leaves out its upper end and an integer range includes it. With three possible
    // integers, 500 draws make missing either end practically impossible.
    for (int n = 0; n < 500; ++n) {
        const float f = VectorExt::GetRandom(Vector2(2, 4), random);
        ASSERT_GE(f, 2.0f);
        ASSERT_LT(f, 4.0f);
        const int i = VectorExt::GetRandom(engine::Vector2Int(-1, 1), random);
        ASSERT_GE(i, -1);
        ASSERT_LE(i, 1);
        sawLow |= i == -1;
        sawHigh |= i == 1;
    }
    EXPECT_TRUE(sawLow && sawHigh) << "both ends of an integer range are included";
}

TEST(VectorExtTest, ClampAbsAndApproximately) {
    Vector3 v(-3, 0.5f, 2);
    // Clamp1 changes its argument and also returns the result, hence the second check on v.
    // AbsNoRef below leaves its argument alone, while Abs overwrites it.
    EXPECT_EQ(VectorExt::Clamp1(v), Vector3(-1, 0.5f, 1));
    EXPECT_EQ(v, Vector3(-1, 0.5f, 1));
    Vector2 w(5, -5);
    VectorExt::Clamp(w, 0, 2);
    EXPECT_EQ(w, Vector2(2, 0));
    Vector3 a(-1, 2, -3);
    EXPECT_EQ(VectorExt::AbsNoRef(a), Vector3(1, 2, 3));
    EXPECT_EQ(a, Vector3(-1, 2, -3));
    VectorExt::Abs(a);
    EXPECT_EQ(a, Vector3(1, 2, 3));

    // The tolerance holds for each axis on its own: the distance here is about 0.127, more than
    // 0.1, yet the points match.
    EXPECT_TRUE(VectorExt::Approximately({0, 0, 0}, {0.09f, -0.09f, 0}, 0.1f));
    EXPECT_FALSE(VectorExt::Approximately({0, 0, 0}, {0, 0, 0.1f}, 0.1f)) << "the bound is strict";
}

TEST(VectorExtTest, ParabolaIsAQuadraticBezierAndOnlyTheClampedFormStopsAtTheEnds) {
    // The middle point is a control point that pulls the curve without lying on it: at t = 0.5 the
    // height is 2 * 0.5 * 0.5 * 2 = 1, not 2. At t = 2 the weights are 1, -4 and 4, giving x = -4
    // + 8 = 4 and y = -8.
    const Vector3 start(0, 0, 0), highest(1, 2, 0), end(2, 0, 0);
    struct Case {
        float t;
        Vector3 clamped, unclamped;
    };
    for (const Case& c :
         {Case{0, start, start}, Case{0.5f, {1, 1, 0}, {1, 1, 0}}, Case{1, end, end},
          Case{2, end, {4, -8, 0}}, Case{-1, start, {-2, -8, 0}}}) {
        EXPECT_TRUE(Near(c.clamped, VectorExt::Parabola(start, highest, end, c.t))) << c.t;
        EXPECT_TRUE(Near(c.unclamped, VectorExt::ParabolaUnclamped(start, highest, end, c.t)))
            << c.t;
    }
}

TEST(ColorExtTest, WithReplacesAndMultScalesOnlyTheGivenChannels) {
    const engine::Color c(0.5f, 0.5f, 0.5f, 0.25f);
    // An empty argument leaves that channel as it was, which is different from passing 0. With
    // keeps the alpha of 0.25 unless one is given, whereas the Mult results below have an alpha of
    // 1.
    EXPECT_EQ(ColorExt::With(c, {}, 1.0f), engine::Color(0.5f, 1.0f, 0.5f, 0.25f));
    EXPECT_EQ(ColorExt::With(c, {}, {}, {}, 1.0f), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(ColorExt::Mult(c, 2.0f, {}, 0.0f), engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(ColorExt::Mult(c, 0.5f), engine::Color(0.25f, 0.25f, 0.25f, 1.0f));
}

TEST(BoundsExtTest, EncapsulatesNeedsBothCornersInside) {
    // The second argument is the full size, so this box runs from -1 to 1. The box centred at 0.75
    // runs from 0.25 to 1.25 on x: one corner is inside and the other is not.
    const engine::Bounds box(Vector3(0), Vector3(2));
    EXPECT_TRUE(BoundsExt::Encapsulates(box, engine::Bounds(Vector3(0), Vector3(1))));
    EXPECT_TRUE(BoundsExt::Encapsulates(box, box)) << "touching faces count as inside";
    EXPECT_FALSE(BoundsExt::Encapsulates(box, engine::Bounds(Vector3(0.75f, 0, 0), Vector3(1))));
    EXPECT_FALSE(BoundsExt::Encapsulates(engine::Bounds(Vector3(0), Vector3(1)), box));
}

} // namespace
