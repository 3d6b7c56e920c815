// Editing a Path: counts, stored versus public segments, the length rules and keeping the
// cached lengths right as points change.
#include "engine/core/Exception.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/JsonWriter.h"
#include "engine/scene/ConstructionScope.h"
#include "engine/scene/Transform.h"
#include "korvane/Core/CatmullRomSpline.h"
#include "korvane/Core/Path.h"
#include "tests/support/Near.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Quaternion;
using engine::Vector3;
using engine::test::ExpectNear;
using korvane::Core::CatmullRomSpline;
using korvane::Core::Path;
using korvane::Core::Point;

// A bent line of n points, uneven enough that every segment has its own length.
std::vector<Vector3> Bent(int n) {
    std::vector<Vector3> points;
    // The x coordinate grows by one per point, so no two points coincide, while y runs 0, 1, 4, 4,
    // 1, 0 and then repeats its pattern of five.
    for (int i = 0; i < n; ++i)
        points.emplace_back(float(i), float(i * i % 5), float(i % 3) * 0.5f);
    return points;
}

class PathTest : public engine::test::WorldTest {
protected:
    Path& path = world.Create<Path>("Path");

    // Appends to whatever the target already holds and returns it, so that a setter can be chained
    // onto the call. The order matters to some tests, which set the resolution before or after
    // filling.
    Path& Filled(Path& target, const std::vector<Vector3>& points) {
        for (Vector3 p : points) target.AddPoint(p);
        return target;
    }
};

struct CountCase {
    int points;
    bool looped;
    int onPath;
    int segments;
};

TEST_F(PathTest, CountsForZeroToFivePointsOpenAndLooped) {
    // An open path leaves out point 0 from three points on and also the last point from four on,
    // so three and four points both give one segment. A looped path keeps all points and adds a
    // closing segment, making both counts equal from two points up.
    const CountCase cases[] = {
        {0, false, 0, 0}, {1, false, 1, 0}, {2, false, 2, 1}, {3, false, 2, 1},
        {4, false, 2, 1}, {5, false, 3, 2}, {0, true, 0, 0},  {1, true, 1, 0},
        {2, true, 2, 2},  {3, true, 3, 3},  {4, true, 4, 4},  {5, true, 5, 5},
    };
    for (const CountCase& c : cases) {
        Path& p = world.Create<Path>("Counted");
        Filled(p, Bent(c.points)).SetLooped(c.looped);
        SCOPED_TRACE(testing::Message() << c.points << " points, looped " << c.looped);
        EXPECT_EQ(p.PointsCount(), c.points);
        EXPECT_EQ(p.PointsCountOnPath(), c.onPath);
        EXPECT_EQ(p.SegmentsCount(), c.segments);
    }
}

TEST_F(PathTest, WrapIndexTakesNegativeIndicesFromTheEnd) {
    EXPECT_EQ(path.WrapIndex(-3), -3); // no points: unchanged
    Filled(path, Bent(4));
    EXPECT_EQ(path.WrapIndex(-1), 3);
    // The index wraps more than once if needed: -5 + 2 × 4 = 3. The % operator alone would give -1
    // here, since it keeps the sign of the dividend.
    EXPECT_EQ(path.WrapIndex(-5), 3);
    EXPECT_EQ(path.WrapIndex(9), 1);
}

TEST_F(PathTest, OnePointHasNoLengthAndNoSegments) {
    path.AddPoint(1, 2, 3);
    EXPECT_EQ(path.Length(), 0.0f);
    try {
        // Asking for a length words the error in its own way, even with a single point, where
        // sampling says that the path does not contain the segment.
        path.GetSegmentLength(0);
        FAIL() << "expected an argument error";
    } catch (const engine::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Segment 0 not exist.");
        EXPECT_EQ(e.paramName(), "segment");
    }
}

TEST_F(PathTest, TwoPointsAreAStraightSegmentAndLoopedTheyAreTwo) {
    path.AddPoint(0, 0, 0);
    path.AddPoint(3, 4, 0);
    path.SetResolution(10);
    // The points are a 3-4-5 triangle's long side apart, and a straight segment measures 5 at any
    // resolution. Looped, the way back is a second segment of 5, which makes 10.
    EXPECT_FLOAT_EQ(path.GetSegmentLength(0), 5.0f);
    EXPECT_FLOAT_EQ(path.Length(), 5.0f);
    path.SetLooped(true);
    EXPECT_FLOAT_EQ(path.GetSegmentLength(1), 5.0f);
    EXPECT_FLOAT_EQ(path.Length(), 10.0f);
}

TEST_F(PathTest, OpenThreePointSegmentRunsFromPointOneToTwoWithPointZeroOnBothSides) {
    const Vector3 p0(0, 0, 0), p1(2, 0, 0), p2(2, 2, 0);
    Filled(path, {p0, p1, p2});
    path.SetResolution(2); // one sample inside the segment, at the curve's middle
    // With three points there is no fourth to shape the far end, so point 0 serves as the control
    // point both before p1 and after p2. Resolution 2 then measures two chords, p1 to the middle
    // and the middle to p2.
    const Vector3 middle = CatmullRomSpline::CalculatePoint(0.5f, p0, p1, p2, p0);
    const float expected = engine::Distance(p1, middle) + engine::Distance(middle, p2);
    EXPECT_NEAR(path.GetSegmentLength(0), expected, 1e-5f);
    EXPECT_NEAR(path.Length(), expected, 1e-5f);
    ExpectNear(path.GetPointAtDistance(0, 0.0f).Position(), p1);
    ExpectNear(path.GetPointAtDistance(0, expected).Position(), p2);
}

// The resolution isn't set here, so this also holds a new path to measuring each segment as one
// chord. Public segment 0 runs between stored points 1 and 2, and segment 2 between 3 and 4.
TEST_F(PathTest, ResolutionOneMeasuresStraightDistances) {
    Filled(path, Bent(6));
    const auto points = Bent(6);
    EXPECT_NEAR(path.GetSegmentLength(0), engine::Distance(points[1], points[2]), 1e-5f);
    EXPECT_NEAR(path.GetSegmentLength(2), engine::Distance(points[3], points[4]), 1e-5f);
}

TEST_F(PathTest, ResolutionIsClampedAndSetsTheStep) {
    const std::pair<int, int> cases[] = {{0, 1}, {-5, 1}, {1, 1}, {7, 7}, {100, 100}, {500, 100}};
    for (auto [given, expected] : cases) {
        // Comparing addresses checks that the setter returns the path itself and not a copy, which
        // chained calls depend on. The resolution is kept between 1 and 100.
        EXPECT_EQ(&path.SetResolution(given), &path);
        EXPECT_EQ(path.Resolution(), expected) << "given " << given;
    }
}

TEST_F(PathTest, FinerResolutionFollowsTheCurveAndLengthensIt) {
    Filled(path, Bent(7));
    // At the initial resolution the segments are measured as straight chords. More samples follow
    // the bends, and the way along a bend is longer than its chord.
    const float coarse = path.Length();
    path.SetResolution(50);
    EXPECT_GT(path.Length(), coarse);
}

// Applies one edit to a path of nine points (where only the neighbourhood is recomputed) and
// compares every stored length with a path recomputed from scratch.
struct Edit {
    const char* name;
    // A plain function pointer is enough because none of the lambdas captures anything; one that
    // did would not convert to it.
    void (*apply)(Path&);
};

// Changing a point alters the curve on the segments around it, so an update that recomputes too
// few of them leaves a stale length behind. The edits cover both ends and the middle, since the
// neighbourhood wraps from the last point to the first.
TEST_F(PathTest, LocalLengthUpdatesMatchAFullRecomputation) {
    const Edit edits[] = {
        {"add at the end", [](Path& p) { p.AddPoint(4, -3, 2); }},
        {"insert at 0", [](Path& p) { p.InsertPoint(0, 5, 5, 5); }},
        {"insert in the middle", [](Path& p) { p.InsertPoint(4, -2, 1, 0); }},
        {"insert before the last", [](Path& p) { p.InsertPoint(8, 3, 3, 3); }},
        {"insert at the end", [](Path& p) { p.InsertPoint(9, 3, 3, 3); }},
        {"set point 0", [](Path& p) { p.SetPoint(0, 9, 0, 1); }},
        {"set the last point", [](Path& p) { p.SetPoint(8, Vector3(-4, 2, 2)); }},
        {"set a middle point", [](Path& p) { p.SetPoint(5, 1, 7, 1, engine::Euler(0, 40, 0)); }},
        {"remove point 0", [](Path& p) { p.RemovePointAt(0); }},
        {"remove a middle point", [](Path& p) { p.RemovePointAt(4); }},
        {"remove the last point", [](Path& p) { p.RemovePointAt(8); }},
        {"remove down to four",
         [](Path& p) {
             // Each removal moves the later points down by one, so index 2 names a new point every
             // time. The five calls drop the original points 2 to 6 and leave 0, 1, 7 and 8.
             for (int i = 0; i < 5; ++i) p.RemovePointAt(2);
         }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        Path& edited = world.Create<Path>("Edited");
        // The resolution is set before the points are added, so nothing after the edit triggers a
        // full recomputation that would hide a wrong local update.
        edited.SetResolution(8);
        Filled(edited, Bent(9));
        edit.apply(edited);

        Path& fresh = world.Create<Path>("Fresh");
        for (const Point& point : edited.Points()) fresh.AddPoint(point);
        fresh.SetResolution(8); // recomputes every segment

        // The open length is compared before looping, because it covers only the public segments.
        // Looping afterwards brings out the stored ones at the ends as well.
        EXPECT_FLOAT_EQ(edited.Length(), fresh.Length());
        edited.SetLooped(true); // every stored segment becomes public
        fresh.SetLooped(true);
        for (int s = 0; s < fresh.SegmentsCount(); ++s)
            EXPECT_FLOAT_EQ(edited.GetSegmentLength(s), fresh.GetSegmentLength(s))
                << "segment " << s;
    }
}

TEST_F(PathTest, LoopingOnlyChangesWhichSegmentsCount) {
    Filled(path, Bent(6));
    // The open path of six points sums three segments, from point 1 to point 4; the looped one
    // sums all six. Switching back must restore the first sum.
    const float open = path.Length();
    path.SetLooped(true);
    float sum = 0;
    for (int s = 0; s < path.SegmentsCount(); ++s) sum += path.GetSegmentLength(s);
    EXPECT_FLOAT_EQ(path.Length(), sum);
    path.SetLooped(false);
    EXPECT_FLOAT_EQ(path.Length(), open);
}

TEST_F(PathTest, ClearingEmptiesThePath) {
    Filled(path, Bent(6));
    path.ClearPoints();
    EXPECT_EQ(path.PointsCount(), 0);
    EXPECT_EQ(path.Length(), 0.0f);
    EXPECT_EQ(path.SegmentsCount(), 0);
}

TEST_F(PathTest, FindingPointsComparesPositionsWithinToleranceAndPointsExactly) {
    path.AddPoint(1, 2, 3);
    path.AddPoint(Point(Vector3(4, 5, 6), engine::Euler(0, 90, 0)));
    // A position matches when it is off by a rounding error, here about 0.000001, but not when it
    // is off by 0.001. Whole points are compared with their rotation too, so the same position
    // with no rotation isn't found.
    EXPECT_EQ(path.IndexOfPoint(1, 2, 3.000001f), 0);
    EXPECT_EQ(path.IndexOfPoint(Vector3(1, 2, 3.001f)), -1);
    EXPECT_TRUE(path.ContainsPoint(Vector3(4, 5, 6)));
    EXPECT_EQ(path.IndexOfPoint(Point(Vector3(4, 5, 6), engine::Euler(0, 90, 0))), 1);
    EXPECT_EQ(path.IndexOfPoint(Point(4, 5, 6)), -1); // rotation differs

    EXPECT_FALSE(path.RemovePoint(7, 7, 7));
    EXPECT_TRUE(path.RemovePoint(Vector3(1, 2, 3)));
    EXPECT_EQ(path.PointsCount(), 1);
    EXPECT_EQ(path.Points()[0].Position(), Vector3(4, 5, 6));
}

TEST_F(PathTest, WorldSpaceEditsGoThroughTheTransform) {
    path.transform().SetPosition(Vector3(10, 0, 0));
    path.transform().SetRotation(engine::Euler(0, 90, 0));
    // In steps: (10, 0, 1) less the transform's position is (0, 0, 1), and undoing the turn of 90
    // degrees gives (-1, 0, 0), which is what gets stored.
    path.AddPoint(Vector3(10, 0, 1), true); // one unit along world forward = local -x
    ExpectNear(path.Points()[0].Position(), Vector3(-1, 0, 0));
    EXPECT_TRUE(path.ContainsPoint(Vector3(10, 0, 1), true));

    const Quaternion worldRotation = engine::Euler(30, 90, 0);
    path.SetPoint(0, worldRotation, true);
    const Quaternion stored = path.Points()[0].Rotation();
    // The world rotation is the transform's rotation times the local one, so the local one is
    // found by multiplying with the inverse on the left. The order matters because rotations about
    // different axes don't commute.
    const Quaternion expected = engine::Inverse(engine::Euler(0, 90, 0)) * worldRotation;
    EXPECT_NEAR(std::abs(engine::Dot(stored, expected)), 1.0f, 1e-5f);
    ExpectNear(path.Points()[0].Position(), Vector3(-1, 0, 0)); // position kept
}

// Editing doesn't wrap indices as WrapIndex does: -1 is an error, not the last point. Inserting
// allows one index more than the others, the count itself, which appends.
TEST_F(PathTest, ListIndicesOutsideThePointsAreRejected) {
    Filled(path, Bent(3));
    EXPECT_THROW(path.RemovePointAt(3), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(path.SetPoint(-1, 0, 0, 0), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(path.InsertPoint(4, 0, 0, 0), engine::ArgumentOutOfRangeException);
    path.InsertPoint(3, 0, 0, 0); // at the end is allowed
    EXPECT_EQ(path.PointsCount(), 4);
}

TEST(PointTest, TextForms) {
    const Point point(1, 2.5f, -3);
    EXPECT_EQ(
        point.ToString(),
        "Point: {Position: (1.00, 2.50, -3.00), Rotation: (0.00000, 0.00000, 0.00000, 1.00000)}");
    const korvane::Core::PointData data(point, Vector3(0, 0, 1));
    EXPECT_EQ(data.ToString(),
              "PointData: {Position: (1.00, 2.50, -3.00), Rotation: (0.00000, 0.00000, 0.00000, "
              "1.00000), Direction: (0.00, 0.00, 1.00)}");
    // Making a Point from the sampled data drops the direction and keeps position and rotation
    // unchanged.
    EXPECT_EQ(Point(data), point);
}

TEST_F(PathTest, SavedFieldsLoadBackIntoAnEqualPath) {
    Filled(path, Bent(6)).SetResolution(6).SetLooped(true);
    engine::JsonWriter writer([](const engine::Object&) { return nlohmann::json(); });
    const nlohmann::json saved = writer.Write(path);
    EXPECT_EQ(saved["_points"][1]["_position"], nlohmann::json::parse("[1.0, 1.0, 0.5]"));

    Path& loaded = world.Create<Path>("Loaded");
    engine::JsonReadContext context{"test.scene.json", "Loaded", {}};
    engine::JsonReader(saved, context).Read(loaded);
    EXPECT_EQ(loaded.Points(), path.Points());
    EXPECT_EQ(loaded.Resolution(), 6);
    EXPECT_TRUE(loaded.Looped());
    EXPECT_FLOAT_EQ(loaded.Length(), path.Length());
    // Segment 4 exists only because the loaded path is looped; open, six points have just segments
    // 0 to 2.
    EXPECT_FLOAT_EQ(loaded.GetSegmentLength(4), path.GetSegmentLength(4));
}

TEST_F(PathTest, APathWrittenWithPointsOnlyGetsItsLengthsWhenItAwakes) {
    Path* loaded = nullptr;
    {
        // The scope has to end before the lengths are read. The path awakes when the block closes,
        // after its fields are in place, and computes the lengths that the JSON doesn't give.
        engine::ConstructionScope scope; // as a scene file builds its objects
        loaded = &world.Create<Path>("Hand written");
        engine::JsonReadContext context{"level.scene.json", "Hand written", {}};
        engine::JsonReader(nlohmann::json::parse(R"({"_resolution": 4, "_points": [
                {"_position": [0, 0, 0], "_rotation": [0, 0, 0]}, {"_position": [0, 0, 1], "_rotation": [0, 0, 0]},
                {"_position": [0, 0, 2], "_rotation": [0, 0, 0]}, {"_position": [0, 0, 3], "_rotation": [0, 0, 0]}]})"),
                           context)
            .Read(*loaded);
    }
    // Of the four points in a row only 1 and 2 lie on the open path, so its length is 1 and not 3.
    EXPECT_NEAR(loaded->Length(), 1.0f, 1e-5f);
    EXPECT_EQ(loaded->Resolution(), 4);
}

} // namespace
