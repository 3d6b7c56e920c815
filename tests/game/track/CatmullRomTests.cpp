// The stateless Catmull–Rom helpers of the smoothed track.
#include "engine/core/Exception.h"
#include "game/track/CatmullRom.h"
#include "korvane/Core/CatmullRomSpline.h"
#include "tests/support/Near.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector3;
using engine::test::ExpectNear;
using game::CatmullRom;

// The helpers are closed forms, so they are held to a tighter tolerance than sampled paths.
constexpr float kClosedFormTolerance = 1e-5f;

// Tests the curve helpers from the smallest piece up: one position on a segment, the extension of
// the point list beyond its ends, the samples of one segment, and the joined path. Each level is
// compared with the one below it, so the first failing test points to the level at fault. The
// curve runs from the second control point at t = 0 to the third at t = 1; the outer two shape the
// bend.
TEST(CatmullRomTest, PositionIsTheUniformCurveThroughTheInnerPoints) {
    const Vector3 p0(0, 0, 0), p1(1, 0, 0), p2(1, 1, 0), p3(2, 1, 0);
    ExpectNear(CatmullRom::GetCatmullRomPosition(0, p0, p1, p2, p3), p1, kClosedFormTolerance);
    ExpectNear(CatmullRom::GetCatmullRomPosition(1, p0, p1, p2, p3), p2, kClosedFormTolerance);
    // The weights at one half are -1/16, 9/16, 9/16 and -1/16. For x that is 9/16 + 9/16 - 2/16 =
    // 1, and for y 9/16 - 1/16 = 1/2.
    ExpectNear(CatmullRom::GetCatmullRomPosition(0.5f, p0, p1, p2, p3), Vector3(1, 0.5f, 0),
               kClosedFormTolerance);
    // 0.3 lies off the symmetric midpoint, so a curve run in the wrong direction would not agree
    // here.
    ExpectNear(korvane::Core::CatmullRomSpline::CalculatePoint(0.3f, p0, p1, p2, p3),
               CatmullRom::GetCatmullRomPosition(0.3f, p0, p1, p2, p3), kClosedFormTolerance);
}

TEST(CatmullRomTest, ClampListPosExtendsStraightBeyondBothEnds) {
    // The last leg is (3, 0, 4), length 5, so its unit direction is (0.6, 0, 0.8). Position 5 is 5
    // - 3 + 1 = 3 units on: (5 + 1.8, 0, 4 + 2.4).
    const std::vector<Vector3> points = {{0, 0, 0}, {2, 0, 0}, {5, 0, 4}};
    const std::pair<int, Vector3> cases[] = {
        {-1, {-1, 0, 0}},     {-7, {-1, 0, 0}}, // one unit before the start, however far back
        {0, {0, 0, 0}},       {2, {5, 0, 4}},
        {3, {5.6f, 0, 4.8f}}, {5, {6.8f, 0, 6.4f}}, // (pos - count + 1) units on from the last
    };
    for (auto [pos, expected] : cases) {
        SCOPED_TRACE(pos);
        ExpectNear(CatmullRom::ClampListPos(points, pos), expected, kClosedFormTolerance);
    }
    const std::vector<Vector3> doubled = {{1, 1, 1}, {1, 1, 1}};
    // No direction to extend along.
    ExpectNear(CatmullRom::ClampListPos(doubled, -1), Vector3(1, 1, 1), kClosedFormTolerance);
    ExpectNear(CatmullRom::ClampListPos(doubled, 4), Vector3(1, 1, 1), kClosedFormTolerance);
    // An empty list has no end point to extend from, so it throws instead of returning a made-up
    // position.
    EXPECT_THROW(CatmullRom::ClampListPos({}, 0), engine::ArgumentOutOfRangeException);
}

TEST(CatmullRomTest, SegmentSplineSamplesAfterItsStartUpToItsEnd) {
    const std::vector<Vector3> points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}};
    // Segment 1 runs from points[1] to points[2]. Four samples fall at t = 0.25, 0.5, 0.75 and 1;
    // leaving out t = 0 keeps joined segments from repeating the shared point.
    const auto segment = CatmullRom::GetSegmentCatmullRomSpline(points, 1, 4);
    ASSERT_EQ(segment.size(), 4u);
    ExpectNear(segment[0],
               CatmullRom::GetCatmullRomPosition(0.25f, points[0], points[1], points[2], points[3]),
               kClosedFormTolerance);
    ExpectNear(segment[3], points[2], kClosedFormTolerance);
    // The first segment's outer control point is the straight extension before the start.
    const auto first = CatmullRom::GetSegmentCatmullRomSpline(points, 0, 2);
    ExpectNear(first[0],
               CatmullRom::GetCatmullRomPosition(0.5f, {-1, 0, 0}, points[0], points[1], points[2]),
               kClosedFormTolerance);
}

TEST(CatmullRomTest, PathConcatenatesTheSegmentsWithoutTheFirstPosition) {
    // One point makes no segment, so there is no path at all rather than an empty one.
    EXPECT_FALSE(CatmullRom::GetCatmullRomPath(std::vector<Vector3>{{1, 2, 3}}, 5).has_value());
    const std::vector<Vector3> points = {{0, 0, 0}, {0, 0, 1}, {1, 0, 2}};
    const auto path = CatmullRom::GetCatmullRomPath(points, 5);
    ASSERT_TRUE(path.has_value());
    // Three points make two segments of five samples. Index 4 closes the first segment and so lies
    // on the middle point.
    ASSERT_EQ(path->size(), 10u);
    ExpectNear((*path)[4], points[1], kClosedFormTolerance);
    ExpectNear(path->back(), points[2], kClosedFormTolerance);
    EXPECT_NE(path->front(), points[0]);

    // Starts with 50 old entries to show that the output is replaced: the comparison also needs
    // the size to drop to 10.
    std::vector<Vector3> reused(50);
    EXPECT_TRUE(CatmullRom::GetCatmullRomPath(points, 5, reused));
    EXPECT_EQ(reused, *path);
}

} // namespace
