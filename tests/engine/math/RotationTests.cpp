/*
 * Checks quaternion rotations in a left-handed world with y up and z forward, with angles in
 * degrees. It covers building them from an axis, Euler angles or directions, reading Euler angles
 * back, measuring the angle between two, and interpolating. A quaternion and its negative are the
 * same turn, so results are compared with SameRotation or by what they do to a vector, not
 * component by component.
 */
#include "engine/math/Rotation.h"
#include "tests/support/Near.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::Near;
using test::SameRotation;

TEST(Quaternion, TurnsFollowTheLeftHandedYUpConvention) {
    struct Case {
        const char* name;
        Quaternion rotation;
        Vector3 input, expected;
    };
    // "x before y": the x turn leaves right where it is and the y turn takes it to back; y first
    // would end at up. "z before x": the z turn takes right to up and the x turn takes that to
    // forward; x first would end at up.
    const Case cases[] = {
        {"90 about y: forward to right", AngleAxis(90, Vector3Up()), Vector3Forward(),
         Vector3Right()},
        {"Euler y 90", Euler(0, 90, 0), Vector3Forward(), Vector3Right()},
        {"Euler x 90 pitches the nose down", Euler(90, 0, 0), Vector3Forward(), Vector3Down()},
        {"Euler z 90: right to up", Euler(0, 0, 90), Vector3Right(), Vector3Up()},
        // Order z, then x, then y: these two distinguish it from any other order.
        {"x before y", Euler(90, 90, 0), Vector3Right(), Vector3Back()},
        {"z before x", Euler(90, 0, 90), Vector3Right(), Vector3Forward()},
        {"Euler of a vector", Euler(Vector3(0, -90, 0)), Vector3Forward(), Vector3Left()},
        {"axis of any length", AngleAxis(180, Vector3Up() * 3.0f), Vector3Forward(), Vector3Back()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(c.expected, c.rotation * c.input));
    }
}

TEST(Quaternion, AngleAxisAboutAZeroAxisIsIdentity) {
    // A zero axis has no direction and cannot be normalised, so the angle is ignored.
    EXPECT_TRUE(SameRotation(QuaternionIdentity(), AngleAxis(45, Vector3Zero())));
}

TEST(Quaternion, EulerAnglesAreWrappedIntoZeroTo360) {
    struct Case {
        Vector3 given, reported;
    };
    // Negative angles gain a full turn, so -90 is reported as 270, and whole turns vanish, so 720
    // is reported as 0.
    for (Case c : {Case{{-90, 0, 0}, {270, 0, 0}}, Case{{0, -30, 0}, {0, 330, 0}},
                   Case{{0, 0, -1}, {0, 0, 359}}, Case{{0, 720, 0}, {0, 0, 0}},
                   Case{{0, 0, 0}, {0, 0, 0}}, Case{{10, 20, 30}, {10, 20, 30}}}) {
        SCOPED_TRACE(test::Describe(c.given));
        Vector3 reported = EulerAngles(Euler(c.given));
        EXPECT_TRUE(Near(c.reported, reported, 1e-3f));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(reported[axis], 0);
            // The bound is strict because a tiny negative angle plus 360 rounds to exactly 360 in
            // float.
            EXPECT_LT(reported[axis], 360);
        }
    }
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    // In the reported range (x within 0..90 or 270..360) the angles come back as given.
    for (Vector3 e : {Vector3(30, 45, 60), Vector3(350, 10, 200), Vector3(89, 300, 5),
                      Vector3(271, 179, 359), Vector3(0, 90, 0), Vector3(45, 0, 180)}) {
        SCOPED_TRACE(test::Describe(e));
        // The tolerance is wide because x at 89 and 271 is one degree from gimbal lock, where
        // rounding weighs most.
        EXPECT_TRUE(Near(e, EulerAngles(Euler(e)), 2e-2f));
    }
    // Elsewhere, and in gimbal lock, other angles describe the same turn.
    for (Vector3 e : {Vector3(120, 0, 0), Vector3(200, 30, 40), Vector3(90, 30, 0),
                      Vector3(90, 30, 20), Vector3(-90, 45, 10), Vector3(270, 0, 90)}) {
        SCOPED_TRACE(test::Describe(e));
        Quaternion q = Euler(e);
        // Compares the turns and not the angles: (120, 0, 0), for example, is the same turn as
        // (60, 180, 180).
        EXPECT_TRUE(SameRotation(q, Euler(EulerAngles(q))));
    }
    // With x at 90 the y and z turns share one axis, so just their combination can be recovered. z
    // is reported as 0 and y carries the rest: 30 - 20 = 10.
    Vector3 locked = EulerAngles(Euler(90, 30, 20));
    EXPECT_NEAR(locked.x, 90, 1e-3f);
    EXPECT_EQ(locked.z, 0);
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUpClose) {
    EXPECT_TRUE(Near(Vector3Right(), LookRotation(Vector3Right()) * Vector3Forward()));
    EXPECT_TRUE(Near(Vector3Up(), LookRotation(Vector3Right()) * Vector3Up()));
    // The length of the forward vector plays no part.
    EXPECT_TRUE(SameRotation(AngleAxis(90, Vector3Up()), LookRotation(Vector3Right() * 5.0f)));

    // This up is already perpendicular to forward, so it must be met exactly; the result is a pure
    // roll.
    Quaternion tilted = LookRotation(Vector3Forward(), Vector3(1, 1, 0));
    EXPECT_TRUE(Near(Vector3Forward(), tilted * Vector3Forward()));
    EXPECT_TRUE(Near(Normalized(Vector3(1, 1, 0)), tilted * Vector3Up()));

    // up not perpendicular to forward: the nearest perpendicular up.
    Quaternion climbing = LookRotation(Vector3(0, 1, 1));
    EXPECT_TRUE(Near(Normalized(Vector3(0, 1, 1)), climbing * Vector3Forward()));
    // World up less its part along forward is (0, 1, 0) - (0, 0.5, 0.5) = (0, 0.5, -0.5), which
    // points along (0, 1, -1).
    EXPECT_TRUE(Near(Normalized(Vector3(0, 1, -1)), climbing * Vector3Up()));
}

TEST(Quaternion, LookRotationOfDegenerateInputs) {
    EXPECT_TRUE(SameRotation(QuaternionIdentity(), LookRotation(Vector3Zero())));
    // Forward parallel to the default up leaves the roll undetermined. The test therefore asks
    // just for the right forward and for some up perpendicular to it.
    for (Vector3 forward : {Vector3Up(), Vector3Down()}) {
        SCOPED_TRACE(test::Describe(forward));
        Quaternion q = LookRotation(forward);
        EXPECT_TRUE(Near(forward, q * Vector3Forward()));
        EXPECT_NEAR(Dot(q * Vector3Up(), forward), 0, 1e-5f);
    }
}

TEST(Quaternion, FromToRotationIsTheSmallestTurn) {
    EXPECT_TRUE(SameRotation(AngleAxis(90, Vector3Up()),
                             FromToRotation(Vector3Forward(), Vector3Right() * 2.0f)));
    Vector3 from = Normalized(Vector3(1, 2, 3)), to = Normalized(Vector3(-2, 0.5f, 1));
    Quaternion q = FromToRotation(from, to);
    EXPECT_TRUE(Near(to, q * from));
    // Many turns take from to to; the smallest is the one whose angle equals the angle between the
    // vectors.
    EXPECT_NEAR(Angle(QuaternionIdentity(), q), Angle(from, to), 1e-3f);
    // Opposite vectors allow a half turn about any perpendicular axis, so only the end point is
    // checked.
    EXPECT_TRUE(
        Near(Vector3Back(), FromToRotation(Vector3Forward(), Vector3Back()) * Vector3Forward()));
}

TEST(Quaternion, AngleBetweenRotationsIgnoresTheSignOfTheQuaternion) {
    Quaternion q = Euler(0, 90, 0);
    EXPECT_NEAR(Angle(QuaternionIdentity(), q), 90, 1e-3f);
    // From 170 to -170 the short way is 20 degrees, across 180, and not 340.
    EXPECT_NEAR(Angle(Euler(0, 170, 0), Euler(0, -170, 0)), 20, 1e-2f);
    EXPECT_EQ(Angle(q, -q), 0);
    EXPECT_TRUE(SameRotation(QuaternionIdentity(), q * Inverse(q)));
}

TEST(Quaternion, SlerpAndLerpClampOrExtrapolateAlongTheShorterArc) {
    Quaternion to = AngleAxis(90, Vector3Up());
    struct Case {
        float t, clampedDegrees, unclampedDegrees;
    };
    // Unclamped, 1.5 goes on past the target to 1.5 · 90 = 135 degrees, and -0.5 turns back to
    // -45.
    for (Case c : {Case{-0.5f, 0, -45}, Case{0, 0, 0}, Case{0.5f, 45, 45}, Case{1.5f, 90, 135}}) {
        SCOPED_TRACE(c.t);
        Quaternion clamped = AngleAxis(c.clampedDegrees, Vector3Up());
        Quaternion unclamped = AngleAxis(c.unclampedDegrees, Vector3Up());
        EXPECT_TRUE(SameRotation(clamped, Slerp(QuaternionIdentity(), to, c.t)));
        EXPECT_TRUE(SameRotation(unclamped, SlerpUnclamped(QuaternionIdentity(), to, c.t)));
        // -to is the same turn; interpolating towards it must not go the long way round.
        EXPECT_TRUE(SameRotation(clamped, Slerp(QuaternionIdentity(), -to, c.t)));
        // nlerp agrees with slerp at the ends and in the middle of a symmetric arc.
        if (c.t == 0 || c.t == 0.5f) {
            EXPECT_TRUE(SameRotation(clamped, Lerp(QuaternionIdentity(), to, c.t)));
            EXPECT_TRUE(SameRotation(clamped, Lerp(QuaternionIdentity(), -to, c.t)));
        }
    }
    EXPECT_TRUE(SameRotation(to, Lerp(QuaternionIdentity(), to, 1.5f)));
}

TEST(Quaternion, LerpIsNormalisedAndSlowerThanSlerpNearTheEnds) {
    // The two are 170 degrees apart, a wide arc on which the two interpolations differ clearly.
    Quaternion from = Euler(0, -85, 0), to = Euler(0, 85, 0);
    for (float t : {0.1f, 0.5f, 0.9f, 1.7f, -2.0f})
        EXPECT_NEAR(glm::length(LerpUnclamped(from, to, t)), 1, 1e-6f) << t;
    // Slerp has turned 17 degrees at 0.1, while the normalised straight-line blend has turned
    // about 12.5.
    EXPECT_LT(Angle(from, Lerp(from, to, 0.1f)), Angle(from, Slerp(from, to, 0.1f)));
}

TEST(Quaternion, RotateTowardsTurnsByAtMostTheStep) {
    Quaternion to = Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Euler(0, 30, 0), RotateTowards(QuaternionIdentity(), to, 30)));
    EXPECT_TRUE(SameRotation(to, RotateTowards(QuaternionIdentity(), to, 120)));
    // A negative step turns away from the target.
    EXPECT_TRUE(SameRotation(Euler(0, -30, 0), RotateTowards(QuaternionIdentity(), to, -30)));
    // The angle left is 0, so a fraction computed as step / angle would divide by zero here.
    EXPECT_TRUE(SameRotation(to, RotateTowards(to, to, 5)));
}

} // namespace
} // namespace engine
