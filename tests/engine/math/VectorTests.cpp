/*
 * Checks the 2D and 3D vector functions: products, normalising, interpolation, stepping, angles in
 * degrees, projection and reflection. Exact equality is asked for where a result must be an input
 * or a constant handed back unchanged, and Near where rounding may enter. Zero vectors, which have
 * no direction, appear throughout and must give defined results.
 */
#include "engine/math/Vectors.h"
#include "tests/support/Near.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using test::Near;

TEST(Vectors, CrossOfRightAndUpIsForwardInTheLeftHandedWorld) {
    EXPECT_EQ(Cross(Vector3Right(), Vector3Up()), Vector3Forward());
    EXPECT_EQ(Cross(Vector3Up(), Vector3Forward()), Vector3Right());
    EXPECT_EQ(Cross(Vector3Forward(), Vector3Right()), Vector3Up());
}

TEST(Vectors, NormalizedGivesUnitVectorsAndKeepsTinyOnesAtZero) {
    EXPECT_TRUE(Near(Vector3(0.6f, 0.8f, 0), Normalized(Vector3(3, 4, 0))));
    EXPECT_TRUE(Near(Vector2(0, -1), Normalized(Vector2(0, -0.5f))));
    EXPECT_EQ(Normalized(Vector3Zero()), Vector3Zero());
    // A vector this short gives exactly zero, not a unit vector whose direction could be mostly
    // rounding error.
    EXPECT_EQ(Normalized(Vector3(5e-6f, 0, 0)), Vector3Zero());
}

TEST(Vectors, NearlyEqualMeansCloserThanTheVectorEpsilon) {
    EXPECT_TRUE(NearlyEqual(Vector3(1, 2, 3), Vector3(1, 2, 3.000005f)));
    EXPECT_FALSE(NearlyEqual(Vector3(1, 2, 3), Vector3(1, 2, 3.0001f)));
    EXPECT_TRUE(NearlyEqual(Vector2(1, 2), Vector2(1.000005f, 2)));
}

TEST(Vectors, LerpClampsAndLerpUnclampedExtrapolates) {
    Vector3 a(0, 0, 0), b(2, 4, -2);
    struct Case {
        float t;
        Vector3 clamped, unclamped;
    };
    // At -0.5 the unclamped result is -0.5 · (2, 4, -2) = (-1, -2, 1), while the clamped one stays
    // at a.
    for (Case c : {Case{-0.5f, a, {-1, -2, 1}}, Case{0, a, a}, Case{0.5f, {1, 2, -1}, {1, 2, -1}},
                   Case{1.5f, b, {3, 6, -3}}}) {
        SCOPED_TRACE(c.t);
        EXPECT_TRUE(Near(c.clamped, Lerp(a, b, c.t)));
        EXPECT_TRUE(Near(c.unclamped, LerpUnclamped(a, b, c.t)));
        EXPECT_TRUE(Near(Vector2(c.clamped), Lerp(Vector2(a), Vector2(b), c.t)));
    }
}

TEST(Vectors, SlerpTurnsTheDirectionAndBlendsTheLength) {
    // sin 45° and cos 45°, so (h, 0, h) is the unit vector halfway between forward and right.
    float h = std::sqrt(0.5f);
    struct Case {
        float t;
        Vector3 clamped, unclamped;
    };
    // Forward × 2 towards Right × 4: a quarter turn while the length goes 2 → 4.
    for (Case c : {Case{-0.5f, {0, 0, 2}, Vector3(-h, 0, h) * 1.0f}, Case{0, {0, 0, 2}, {0, 0, 2}},
                   Case{0.5f, Vector3(h, 0, h) * 3.0f, Vector3(h, 0, h) * 3.0f},
                   Case{1.5f, {4, 0, 0}, Vector3(h, 0, -h) * 5.0f}}) {
        SCOPED_TRACE(c.t);
        // At 1.5 the unclamped direction has turned 135 degrees, to (h, 0, -h), and the length is
        // 2 + 1.5 · 2 = 5. At -0.5 it is -45 degrees and length 1.
        EXPECT_TRUE(Near(c.clamped, Slerp(Vector3Forward() * 2.0f, Vector3Right() * 4.0f, c.t)));
        EXPECT_TRUE(
            Near(c.unclamped, SlerpUnclamped(Vector3Forward() * 2.0f, Vector3Right() * 4.0f, c.t)));
    }
}

TEST(Vectors, SlerpHandlesOppositeParallelAndZeroVectors) {
    // Between opposite vectors the plane of the turn is open, so just the length and the right
    // angle to the start are checked.
    Vector3 half = Slerp(Vector3Forward(), Vector3Back(), 0.5f);
    EXPECT_NEAR(Magnitude(half), 1, 1e-5f);
    EXPECT_NEAR(Dot(half, Vector3Forward()), 0, 1e-5f);
    EXPECT_TRUE(Near(Vector3(0, 0, 2), Slerp(Vector3Forward(), Vector3Forward() * 3.0f, 0.5f)));
    // A zero vector has no direction to turn from; the result takes the other's direction at half
    // its length.
    EXPECT_TRUE(Near(Vector3(0, 1, 0), Slerp(Vector3Zero(), Vector3Up() * 2.0f, 0.5f)));
}

TEST(Vectors, MoveTowardsStepsAlongTheLineAndStopsAtTheTarget) {
    EXPECT_TRUE(Near(Vector3(0, 0, 3), MoveTowards(Vector3Zero(), Vector3(0, 0, 10), 3)));
    // The distance is 5, so a step of 6 must land on the target and not beyond it.
    EXPECT_EQ(MoveTowards(Vector3Zero(), Vector3(0, 3, 4), 6), Vector3(0, 3, 4));
    // Start and target coincide, so dividing by the distance would give NaN.
    EXPECT_EQ(MoveTowards(Vector3One(), Vector3One(), 1), Vector3One());
    EXPECT_TRUE(Near(Vector2(0.6f, 0.8f), MoveTowards(Vector2Zero(), Vector2(3, 4), 1)));
}

TEST(Vectors, AnglesAreInDegreesAndSignedByTheAxis) {
    EXPECT_FLOAT_EQ(Angle(Vector3Forward(), Vector3Right()), 90);
    EXPECT_FLOAT_EQ(Angle(Vector3Forward(), Vector3Back() * 5.0f), 180);
    EXPECT_EQ(Angle(Vector3Zero(), Vector3Right()), 0);
    // Rounding must not push the cosine past 1 (acos would give NaN).
    Vector3 v(0.1f, 0.2f, 0.3f);
    // Near 1 the arc cosine is steep: a cosine one float step below 1 already gives about 0.02
    // degrees, hence the tolerance.
    EXPECT_NEAR(Angle(v, v * 3.0f), 0, 0.05f);

    EXPECT_FLOAT_EQ(SignedAngle(Vector3Forward(), Vector3Right(), Vector3Up()), 90);
    EXPECT_FLOAT_EQ(SignedAngle(Vector3Forward(), Vector3Left(), Vector3Up()), -90);
    // Looking along the opposite axis flips the sign of the same turn.
    EXPECT_FLOAT_EQ(SignedAngle(Vector3Forward(), Vector3Right(), Vector3Down()), -90);
    // The 2D form takes no axis and counts the turn from right to up as positive.
    EXPECT_FLOAT_EQ(SignedAngle(Vector2Right(), Vector2Up()), 90);
    EXPECT_FLOAT_EQ(SignedAngle(Vector2Right(), Vector2Down()), -90);
}

TEST(Vectors, ProjectionsReflectionAndClamping) {
    Vector3 v(1, 2, 3);
    // The length of the axis does not matter, and the same goes for the plane normal below.
    EXPECT_TRUE(Near(Vector3(0, 2, 0), Project(v, Vector3(0, 5, 0))));
    EXPECT_EQ(Project(v, Vector3Zero()), Vector3Zero());
    EXPECT_TRUE(Near(Vector3(1, 0, 3), ProjectOnPlane(v, Vector3Up() * 2.0f)));
    EXPECT_TRUE(Near(Vector3(1, 1, 0), Reflect(Vector3(1, -1, 0), Vector3Up())));
    // v - 2 · (v·n) · n with v·n = -1 gives (1, 1) + 2 · (-1, 0) = (-1, 1).
    EXPECT_TRUE(Near(Vector2(-1, 1), Reflect(Vector2(1, 1), Vector2Left())));
    // The length 5 is cut to 2, a factor of 0.4. A vector already within the limit comes back
    // unchanged.
    EXPECT_TRUE(Near(Vector3(1.2f, 1.6f, 0), ClampMagnitude(Vector3(3, 4, 0), 2)));
    EXPECT_EQ(ClampMagnitude(Vector3(3, 4, 0), 6), Vector3(3, 4, 0));
}

} // namespace
} // namespace engine
