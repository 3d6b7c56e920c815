// Sampling a Path: within one segment, along the whole path with laps, by index, in world space,
// and choosing a resolution from the path's shape.
#include "engine/core/Exception.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/scene/Transform.h"
#include "korvane/Core/Path.h"
#include "tests/support/Near.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Quaternion;
using engine::Vector3;
using engine::test::ExpectNear;
using korvane::Core::Path;
using korvane::Core::Point;
using korvane::Core::PointData;

// A quaternion and its negation describe the same turn, so the absolute value of the dot product
// is compared with 1. Comparing components would fail on a mere change of sign.
void ExpectSameRotation(Quaternion actual, Quaternion expected) {
    EXPECT_NEAR(std::abs(engine::Dot(actual, expected)), 1.0f, 1e-5f)
        << "angle " << engine::Angle(actual, expected);
}

class PathSamplingTest : public engine::test::WorldTest {
protected:
    // The base class is constructed before this member, so world already exists when the path is
    // created in it. Every test gets a fresh path without points.
    Path& path = world.Create<Path>("Track");

    // Open, five points: on-path points 1..3, public segments 0 (1→2) and 1 (2→3).
    void MakeBentPath() {
        // Points 0 and 4 only shape the curve at its ends. The path itself runs from point 1 at
        // the origin, turned 10 degrees, to point 3 at (2, 1, 3), turned 70 degrees; the tests on
        // ends and laps rely on these values.
        path.AddPoint(Point(Vector3(0, 0, -1), engine::Euler(0, 0, 0)));
        path.AddPoint(Point(Vector3(0, 0, 0), engine::Euler(0, 10, 0)));
        path.AddPoint(Point(Vector3(0, 1, 2), engine::Euler(0, 30, 0)));
        path.AddPoint(Point(Vector3(2, 1, 3), engine::Euler(0, 70, 0)));
        path.AddPoint(Point(Vector3(3, 1, 3), engine::Euler(0, 90, 0)));
        path.SetResolution(12);
    }
};

TEST_F(PathSamplingTest, EvenlySpacedCollinearPointsSampleAsAStraightLine) {
    for (int z = 0; z < 5; ++z) path.AddPoint(0, 0, float(z));
    path.SetResolution(10);
    // The on-path points are z = 1, 2 and 3, so the length is 2 although the points span 4.
    // Distance 1.5 therefore lands at z = 1 + 1.5 = 2.5.
    EXPECT_NEAR(path.Length(), 2.0f, 1e-5f);
    const PointData data = path.GetPointAtDistance(1.5f);
    ExpectNear(data.Position(), Vector3(0, 0, 2.5f));
    ExpectNear(data.Direction, Vector3(0, 0, 1));
    // With the second argument true the distance is a fraction of the length: 0.25 × 2 = 0.5,
    // which is z = 1.5.
    ExpectNear(path.GetPointAtDistance(0.25f, true).Position(), Vector3(0, 0, 1.5f));
}

// The exact length is the case where a plain remainder would be 0 and throw the sample back to the
// start. It has to count as the end of the first lap, whether given as a distance or as the
// fraction 1.
TEST_F(PathSamplingTest, AtExactlyTheLengthTheLastOnPathPointIsReturned) {
    MakeBentPath();
    const PointData end = path.GetPointAtDistance(path.Length());
    ExpectNear(end.Position(), Vector3(2, 1, 3));
    ExpectSameRotation(end.Rotation(), engine::Euler(0, 70, 0));
    EXPECT_NEAR(engine::Magnitude(end.Direction), 1.0f, 1e-5f);
    ExpectNear(path.GetPointAtDistance(1.0f, true).Position(), Vector3(2, 1, 3));
}

TEST_F(PathSamplingTest, LapsOfAnOpenPathAreShiftedAndTurnedByTheFirstToLastChange) {
    MakeBentPath();
    // An open path doesn't close, so each further lap continues where the last one ended. One lap
    // moves the sample by last minus first on-path point, here (2, 1, 3), and turns it by 70 - 10
    // = 60 degrees.
    const Vector3 offset = Vector3(2, 1, 3) - Vector3(0, 0, 0);
    const Quaternion turn = engine::Euler(0, 60, 0); // from 10° to 70°
    const float length = path.Length();

    // Twice the length is the end of the second lap, not the start of the third, so the change is
    // applied once: (2, 1, 3) + (2, 1, 3) = (4, 2, 6), with a yaw of 60 + 70 = 130 degrees.
    const PointData twice = path.GetPointAtDistance(2 * length);
    ExpectNear(twice.Position(), Vector3(2, 1, 3) + offset);
    ExpectSameRotation(twice.Rotation(), turn * engine::Euler(0, 70, 0));

    // Two completed laps precede this end, so the offset counts twice and the place is (6, 3, 9).
    const PointData thrice = path.GetPointAtDistance(3 * length);
    ExpectNear(thrice.Position(), Vector3(2, 1, 3) + 2.0f * offset);

    const PointData inSecondLap = path.GetPointAtDistance(length + 0.5f);
    const PointData inFirstLap = path.GetPointAtDistance(0.5f);
    ExpectNear(inSecondLap.Position(), inFirstLap.Position() + offset);
    ExpectNear(inSecondLap.Direction, inFirstLap.Direction); // left as sampled
    ExpectSameRotation(inSecondLap.Rotation(), turn * inFirstLap.Rotation());
}

// The lap offset has to be measured between points of the same space as the sample. In world space
// the first point is (5, 0, 0) and the last (11, 2, -4), so one lap adds (6, 2, -4) and ends at
// (17, 4, -8), which is local (4, 2, 6) transformed. Adding the local offset to a world position
// would miss the scale and the turn.
TEST_F(PathSamplingTest, LapsAreTakenInTheSpaceOfTheResult) {
    MakeBentPath();
    path.transform().SetPosition(Vector3(5, 0, 0));
    path.transform().SetRotation(engine::Euler(0, 90, 0));
    path.transform().SetLocalScale(Vector3(2, 2, 2));
    const float distance = 2 * path.Length();
    const PointData local = path.GetPointAtDistance(distance, false, false);
    ExpectNear(local.Position(), Vector3(4, 2, 6));
    const PointData global = path.GetPointAtDistance(distance, false, true);
    ExpectNear(global.Position(), path.transform().TransformPoint(Vector3(4, 2, 6)));
    ExpectSameRotation(global.Rotation(), path.transform().rotation() * local.Rotation());
}

TEST_F(PathSamplingTest, ALoopedPathWraps) {
    MakeBentPath();
    path.SetLooped(true);
    const float length = path.Length();
    // Looping puts every stored point on the path, so it now starts at point 0 instead of point 1.
    // The closing segment leads back there, which is why a full length gives the same place and
    // further laps add no offset.
    ExpectNear(path.GetPointAtDistance(0.0f).Position(), Vector3(0, 0, -1));
    ExpectNear(path.GetPointAtDistance(length).Position(), Vector3(0, 0, -1));
    ExpectNear(path.GetPointAtDistance(length + 1.25f).Position(),
               path.GetPointAtDistance(1.25f).Position());
}

TEST_F(PathSamplingTest, NegativeDistancesCountAsTheStart) {
    MakeBentPath();
    const PointData start = path.GetPointAtDistance(-3.0f);
    // On-path index 0 of this open path is stored point 1, hence the expected yaw of 10 degrees
    // rather than the 0 of point 0.
    const PointData first = path.GetPointOnPathByIndex(0);
    ExpectNear(start.Position(), first.Position());
    ExpectNear(start.Direction, first.Direction);
    ExpectSameRotation(start.Rotation(), engine::Euler(0, 10, 0));
}

TEST_F(PathSamplingTest, ASegmentStartsAtItsControlPointWithThatPointsRotationAndStartDirection) {
    MakeBentPath();
    // An int as the first argument picks the overload that takes a segment and a distance within
    // it; a float would be read as a distance along the whole path. Segment 1 of this open path
    // starts at stored point 2.
    const PointData start = path.GetPointAtDistance(1, 0.0f);
    const PointData point = path.GetPointByIndex(2);
    ExpectNear(start.Position(), Vector3(0, 1, 2));
    ExpectSameRotation(start.Rotation(), engine::Euler(0, 30, 0));
    ExpectNear(start.Direction, point.Direction);
    EXPECT_NEAR(engine::Magnitude(start.Direction), 1.0f, 1e-5f);
}

TEST_F(PathSamplingTest, SegmentDistancesAreClamped) {
    MakeBentPath();
    const float length = path.GetSegmentLength(0);
    // A distance past the end stays at the end of its own segment and doesn't run on into segment
    // 1, unlike a whole-path sample. Below zero it stays at the start, and a fraction of 3 counts
    // as 1.
    ExpectNear(path.GetPointAtDistance(0, length + 10).Position(),
               path.GetPointAtDistance(0, length).Position());
    ExpectNear(path.GetPointAtDistance(0, length).Position(), Vector3(0, 1, 2));
    ExpectNear(path.GetPointAtDistance(0, -4.0f).Position(), Vector3(0, 0, 0));
    ExpectNear(path.GetPointAtDistance(0, 3.0f, true).Position(), Vector3(0, 1, 2));
}

TEST_F(PathSamplingTest, InsideASegmentRotationFollowsTheFractionOfItsLength) {
    MakeBentPath();
    const float length = path.GetSegmentLength(1);
    const PointData quarter = path.GetPointAtDistance(1, 0.25f * length);
    // A quarter of the segment's length gives a quarter of the blend from 30 to 70 degrees, so
    // about 40 degrees of yaw.
    ExpectSameRotation(quarter.Rotation(),
                       engine::Lerp(engine::Euler(0, 30, 0), engine::Euler(0, 70, 0), 0.25f));
    const PointData half = path.GetPointAtDistance(1, 0.5f, true);
    EXPECT_NEAR(engine::Magnitude(half.Direction), 1.0f, 1e-5f);
    // The sampled place lies on the curve: walking on from it reaches the end at the rest of the
    // length.
    const PointData justAfter = path.GetPointAtDistance(1, 0.5f * length + 0.01f);
    // The straight distance between two samples this close is almost the distance along the curve.
    // The tolerance leaves room for the small difference between them.
    EXPECT_NEAR(engine::Distance(half.Position(), justAfter.Position()), 0.01f, 1e-3f);
}

TEST_F(PathSamplingTest, TheLastSegmentEndsWithItsOwnEndDirection) {
    MakeBentPath();
    const PointData end = path.GetPointAtDistance(1, path.GetSegmentLength(1));
    const PointData beforeEnd = path.GetPointAtDistance(1, path.GetSegmentLength(1) - 0.01f);
    ExpectNear(end.Position(), Vector3(2, 1, 3));
    // The direction hardly turns over the last 0.01, so a dot product above 0.99, an angle under
    // about 8 degrees, rules out a zero or reversed direction at the end.
    EXPECT_GT(engine::Dot(end.Direction, beforeEnd.Direction), 0.99f);
    // An inner segment ends at the next point's own start direction.
    ExpectNear(path.GetPointAtDistance(0, path.GetSegmentLength(0)).Direction,
               path.GetPointByIndex(2).Direction);
}

// With only two points there are no outer control points to leave out, so both lie on the path.
// Looping adds segment 1 from point 1 back to point 0: one unit along it is z = 4 - 1 = 3, facing
// backwards. On segment 0, distance 1 of 4 gives the blend factor 0.25.
TEST_F(PathSamplingTest, TwoPointSegmentsAreStraightAndALoopedOneRunsBack) {
    path.AddPoint(Point(Vector3(0, 0, 0), engine::Euler(0, 0, 0)));
    path.AddPoint(Point(Vector3(0, 0, 4), engine::Euler(0, 90, 0)));
    path.SetLooped(true);
    const PointData forward = path.GetPointAtDistance(0, 1.0f);
    ExpectNear(forward.Position(), Vector3(0, 0, 1));
    ExpectNear(forward.Direction, Vector3(0, 0, 1));
    ExpectSameRotation(forward.Rotation(),
                       engine::Lerp(engine::Euler(0, 0, 0), engine::Euler(0, 90, 0), 0.25f));
    const PointData back = path.GetPointAtDistance(1, 1.0f);
    ExpectNear(back.Position(), Vector3(0, 0, 3));
    ExpectNear(back.Direction, Vector3(0, 0, -1));
}

// All lengths are zero here, so turning a distance into a fraction, or taking its remainder by the
// length, would yield NaN unless handled apart. The sample must still give the shared position,
// and the direction is exactly zero because there is nothing to point along.
TEST_F(PathSamplingTest, CoincidentPointsGiveTheirPositionAndNoDirection) {
    path.AddPoint(1, 1, 1);
    path.AddPoint(1, 1, 1);
    const PointData segment = path.GetPointAtDistance(0, 0.5f);
    ExpectNear(segment.Position(), Vector3(1, 1, 1));
    EXPECT_EQ(segment.Direction, engine::Vector3Zero());
    EXPECT_FALSE(std::isnan(segment.Rotation().w));
    const PointData whole = path.GetPointAtDistance(3.0f);
    ExpectNear(whole.Position(), Vector3(1, 1, 1));
    EXPECT_FALSE(std::isnan(whole.Position().x));

    for (int i = 0; i < 4; ++i) path.AddPoint(1, 1, 1); // six coincident points: the curve rule
    const PointData curve = path.GetPointAtDistance(2.0f);
    ExpectNear(curve.Position(), Vector3(1, 1, 1));
    EXPECT_FALSE(std::isnan(curve.Rotation().w));
}

TEST_F(PathSamplingTest, SamplingFailuresNameTheProblem) {
    try {
        // An empty path fails as a whole, with its name in the message, and not as a bad argument.
        // The argument error is caught first so that it can't pass for the general one.
        path.GetPointAtDistance(1.0f);
        FAIL() << "expected an error";
    } catch (const engine::ArgumentException&) {
        FAIL() << "the whole-path error is a general error";
    } catch (const engine::Exception& e) {
        EXPECT_STREQ(e.what(), "Path \"Track\" does not contain points.");
    }

    path.AddPoint(0, 0, 0);
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    // The cases share one path and must run in this order. The first two need its single point;
    // the third adds a second one, which makes segment 0 exist and changes the wording for a
    // missing segment. The first call names no segment, yet the error is still about segment 0.
    const Case cases[] = {
        {[&] { path.GetPointAtDistance(1.0f); }, "Path does not contain segment 0."},
        {[&] { path.GetPointAtDistance(3, 1.0f); }, "Path does not contain segment 3."},
        {[&] {
             path.AddPoint(0, 0, 1);
             path.GetPointAtDistance(1, 0.5f);
         },
         "Segment 1 not exist."},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // This records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "expected " << c.message;
        } catch (const engine::ArgumentException& e) {
            EXPECT_EQ(e.what(), c.message);
            EXPECT_EQ(e.paramName(), "segment");
        }
    }
}

TEST_F(PathSamplingTest, PointsByIndexCarryTheStartDirection) {
    path.AddPoint(0, 0, 0);
    EXPECT_EQ(path.GetPointByIndex(0).Direction, engine::Vector3Zero()); // one point: no direction
    path.AddPoint(0, 0, 2);
    path.AddPoint(2, 0, 2);
    // Negative indices count from the end: -2 of three points is index 1.
    ExpectNear(path.GetPointByIndex(-2).Position(), Vector3(0, 0, 2));
    EXPECT_NEAR(engine::Magnitude(path.GetPointByIndex(1).Direction), 1.0f, 1e-5f);

    Path& empty = world.Create<Path>("Empty");
    EXPECT_THROW(empty.GetPointByIndex(0), engine::ArgumentOutOfRangeException);
}

struct OnPathCase {
    int points;
    bool looped;
    int index;
    int storedIndex;     // -1: an error is expected
    const char* message; // for errors
};

// An open path of three or more points starts at stored point 1, so index 0 maps to 1. Three
// points leave out only point 0, while from four on the last is left out too: five points offer
// indices 0 to 2. Two-point and looped paths map straight to the stored points, and a looped one
// wraps, so index 4 of three points is 1.
TEST_F(PathSamplingTest, OnPathIndicesSkipTheOuterControlPoints) {
    const char* less = "Index can't be less than 0.";
    const char* greater = "Index can't be greater than end points count.";
    const OnPathCase cases[] = {
        {0, false, 0, -1, less},    {3, false, -1, -1, less},   {3, false, 0, 1, nullptr},
        {3, false, 1, 2, nullptr},  {3, false, 2, -1, greater}, {4, false, 1, 2, nullptr},
        {4, false, 2, -1, greater}, {5, false, 2, 3, nullptr},  {5, false, 3, -1, greater},
        {2, false, 1, 1, nullptr},  {3, true, 0, 0, nullptr},   {3, true, 4, 1, nullptr},
    };
    for (const OnPathCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.points << " points, looped " << c.looped << ", index " << c.index);
        Path& p = world.Create<Path>("Indexed");
        // Every point gets a different position, so comparing positions is enough to tell which
        // stored point was returned.
        for (int i = 0; i < c.points; ++i) p.AddPoint(float(i), 0, float(i * i));
        p.SetLooped(c.looped);
        if (c.storedIndex < 0) {
            try {
                p.GetPointOnPathByIndex(c.index);
                ADD_FAILURE() << "expected " << c.message;
            } catch (const engine::ArgumentException& e) {
                EXPECT_STREQ(e.what(), c.message);
                EXPECT_EQ(e.paramName(), "index");
            }
        } else {
            EXPECT_EQ(p.GetPointOnPathByIndex(c.index).Position(),
                      p.Points()[c.storedIndex].Position());
        }
    }
}

TEST_F(PathSamplingTest, WorldSamplesGoThroughTheTransform) {
    MakeBentPath();
    path.transform().SetPosition(Vector3(0, 5, 0));
    path.transform().SetRotation(engine::Euler(0, -90, 0));
    const PointData local = path.GetPointAtDistance(0, 0.7f);
    const PointData global = path.GetPointAtDistance(0, 0.7f, false, true);
    ExpectNear(global.Position(), path.transform().TransformPoint(local.Position()));
    ExpectNear(global.Direction, path.transform().TransformDirection(local.Direction));
    ExpectSameRotation(global.Rotation(), path.transform().rotation() * local.Rotation());
    // The first on-path point is the local origin, so its world position is just the position of
    // the transform.
    ExpectNear(path.GetPointOnPathByIndex(0, true).Position(), Vector3(0, 5, 0));
}

struct OptimizeCase {
    const char* shape;
    std::vector<Vector3> points;
    bool looped;
    int resolution;
};

// Where the sums in the cases below aren't whole, the expected value is what remains without the
// fraction: 17.6 becomes 17 and 8.5 becomes 8.
TEST_F(PathSamplingTest, OptimizeChoosesAResolutionFromTurnsAndSpacing) {
    const OptimizeCase cases[] = {
        {"two points", {{0, 0, 0}, {0, 0, 5}}, false, 1},
        // straight through every point: |cos| = 1 gives 16
        {"straight", {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}, false, 16},
        // right angles everywhere: 8.5, but never below 4 either way
        {"square", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, true, 8},
        // point 2 has neighbours 1 and 5 away: 16 + (5 / 2.5 - 1) × 16 × 0.1
        {"uneven", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {7, 0, 0}}, false, 17},
        // a neighbour on the point itself adds no spacing term
        {"doubled point", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 1}}, false, 8},
    };
    for (const OptimizeCase& c : cases) {
        SCOPED_TRACE(c.shape);
        Path& p = world.Create<Path>("Optimized");
        for (Vector3 point : c.points) p.AddPoint(point);
        p.SetLooped(c.looped);
        // No case expects 50, so a call to Optimize that left the resolution alone would fail each
        // of them.
        p.SetResolution(50);
        p.Optimize();
        EXPECT_EQ(p.Resolution(), c.resolution);
    }
}

} // namespace
