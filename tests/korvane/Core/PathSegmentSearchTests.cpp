// A whole-path sample finds its segment by binary search over the distances to the segments. It
// must land where a walk over the segment lengths from the first one lands, for any distance,
// and keep doing so as the points, the resolution, the looping or the saved fields change.
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/reflect/JsonReader.h"
#include "engine/scene/ConstructionScope.h"
#include "engine/scene/Transform.h"
#include "korvane/Core/Path.h"
#include "tests/support/Near.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::Quaternion;
using engine::Vector3;
using korvane::Core::Path;
using korvane::Core::Point;
using korvane::Core::PointData;

// The whole-path sample as a walk from the first segment, subtracting lengths until the distance
// fits: the reference the search is held to.
PointData WalkedSample(const Path& path, float distance, bool useGlobal) {
    const float length = path.Length();
    const float D = std::max(distance, 0.0f);
    float r = 0.0f;
    float laps = 0.0f;
    if (length > 0.0f) {
        r = std::fmod(D, length);
        const bool onLapEnd = engine::Mathf::Approximately(r, 0.0f);
        laps = onLapEnd ? std::max(std::floor(D / length) - 1.0f, 0.0f) : std::floor(D / length);
        if (!engine::Mathf::Approximately(D, 0.0f) && onLapEnd) r = length;
    }
    const int segments = path.SegmentsCount();
    int segment = 0;
    while (segment < segments && r > path.GetSegmentLength(segment))
        r -= path.GetSegmentLength(segment++);
    if (segment == segments && segments > 0) r = path.GetSegmentLength(--segment);
    PointData result = path.GetPointAtDistance(segment, r, false, useGlobal);
    if (laps > 0.0f && !path.Looped()) {
        const PointData first = path.GetPointOnPathByIndex(0, useGlobal);
        const PointData last = path.GetPointOnPathByIndex(path.PointsCountOnPath() - 1, useGlobal);
        const Quaternion turn = last.Rotation() * engine::Inverse(first.Rotation());
        result.SetPosition(result.Position() + (last.Position() - first.Position()) * laps);
        result.SetRotation(engine::SlerpUnclamped(engine::QuaternionIdentity(), turn, laps) *
                           result.Rotation());
    }
    return result;
}

// Random distances over a little more than three laps (some negative), the joints between the
// segments, and the ends of the laps.
std::vector<float> DistancesAlong(const Path& path) {
    const float length = path.Length();
    std::vector<float> distances{0.0f,          -1.0f, -length,        length,
                                 2.0f * length, 1e-4f, length - 1e-4f, length + 1e-4f};
    float joint = 0.0f;
    for (int segment = 0; segment + 1 < path.SegmentsCount(); ++segment)
        distances.push_back(joint += path.GetSegmentLength(segment));
    std::mt19937 random(18);
    std::uniform_real_distribution<float> spread(-0.1f * length, 3.3f * length);
    for (int i = 0; i < 300; ++i) distances.push_back(spread(random));
    return distances;
}

void ExpectSampledAsWalked(const Path& path, const std::string& after) {
    // Summed lengths round differently from lengths subtracted one by one: the search lands within
    // a few float steps of the path's length (below 1e-6 of it) of where the walk lands, so on a
    // joint between two pieces its direction may be that of the piece on the other side.
    const float tolerance = 4e-6f * std::max(path.Length(), 1.0f);
    for (const bool useGlobal : {false, true}) {
        for (const float distance : DistancesAlong(path)) {
            SCOPED_TRACE(after + (useGlobal ? ", world" : ", local") + ", distance " +
                         std::to_string(distance));
            const PointData expected = WalkedSample(path, distance, useGlobal);
            const PointData actual = path.GetPointAtDistance(distance, false, useGlobal);
            ASSERT_TRUE(engine::test::Near(expected.Position(), actual.Position(), tolerance));
            ASSERT_TRUE(engine::test::SameRotation(expected.Rotation(), actual.Rotation(), 1e-3f));
            const auto walkedDirectionAt = [&](float at) {
                return engine::test::Near(WalkedSample(path, at, useGlobal).Direction,
                                          actual.Direction, 1e-3f);
            };
            ASSERT_TRUE(walkedDirectionAt(distance) || walkedDirectionAt(distance - tolerance) ||
                        walkedDirectionAt(distance + tolerance))
                << "direction " << engine::test::Describe(actual.Direction) << ", walked "
                << engine::test::Describe(expected.Direction);
        }
    }
}

class PathSegmentSearchTest : public engine::test::WorldTest {
protected:
    Path& path = world.Create<Path>("Track");

    // A long winding path with turning points, moved and turned so world samples differ.
    void MakeWindingPath(int points, int resolution) {
        path.transform().SetPosition(Vector3(3, 0, -7));
        path.transform().SetRotation(engine::Euler(0, 25, 0));
        for (int i = 0; i < points; ++i)
            path.AddPoint(Point(Vector3(float(i) * 2.0f, std::sin(float(i) * 0.11f),
                                        std::sin(float(i) * 0.3f) * 5.0f),
                                engine::Euler(0, float(i) * 7.0f, 0)));
        path.SetResolution(resolution);
    }
};

TEST_F(PathSegmentSearchTest, LongPathsSampleAsTheWalkDoes) {
    MakeWindingPath(400, 10);
    ExpectSampledAsWalked(path, "open, 400 points");
    path.SetResolution(4);
    ExpectSampledAsWalked(path, "resolution 4");
    path.SetLooped(true);
    ExpectSampledAsWalked(path, "looped");
}

TEST_F(PathSegmentSearchTest, ShortPathsSampleAsTheWalkDoes) {
    for (int points = 2; points <= 5; ++points) {
        path.ClearPoints();
        for (int i = 0; i < points; ++i) path.AddPoint(float(i), float(i % 2), float(i * i) * 0.3f);
        for (const bool looped : {false, true}) {
            path.SetLooped(looped);
            ExpectSampledAsWalked(path,
                                  std::to_string(points) + " points" + (looped ? ", looped" : ""));
        }
    }
}

TEST_F(PathSegmentSearchTest, EditsAreSampledAtOnce) {
    MakeWindingPath(60, 10);
    ASSERT_GT(path.GetPointAtDistance(10.0f).Position().x, 0.0f); // the distances are built now
    const std::vector<std::pair<std::string, std::function<void()>>> edits{
        {"a point moved", [&] { path.SetPoint(20, Vector3(40, 30, 0)); }},
        {"a point inserted", [&] { path.InsertPoint(5, Vector3(9, -20, 3)); }},
        {"a point removed", [&] { path.RemovePointAt(30); }},
        {"a point added", [&] { path.AddPoint(Vector3(300, 0, 0)); }},
        {"the first points removed",
         [&] {
             path.RemovePointAt(0);
             path.RemovePointAt(0);
         }},
        {"resolution", [&] { path.SetResolution(3); }},
        {"looped", [&] { path.SetLooped(true); }},
        {"optimized", [&] { path.Optimize(); }},
        {"cleared and refilled",
         [&] {
             path.ClearPoints();
             for (int i = 0; i < 8; ++i) path.AddPoint(float(i), 0.0f, float(i % 3));
         }},
    };
    for (const auto& [name, edit] : edits) {
        edit();
        ExpectSampledAsWalked(path, name);
    }
}

TEST_F(PathSegmentSearchTest, FieldsReadIntoASampledPathAreSampled) {
    MakeWindingPath(10, 4);
    ASSERT_GT(path.GetPointAtDistance(5.0f).Position().x, 0.0f); // the distances are built now
    engine::JsonReadContext context{"level.scene.json", "Track", {}};
    engine::JsonReader(nlohmann::json::parse(R"({"_points": [
            {"_position": [0, 0, 0], "_rotation": [0, 0, 0]}, {"_position": [0, 0, 1], "_rotation": [0, 0, 0]},
            {"_position": [0, 0, 2], "_rotation": [0, 0, 0]}, {"_position": [0, 0, 5], "_rotation": [0, 0, 0]},
            {"_position": [0, 0, 6], "_rotation": [0, 0, 0]}],
            "_segmentsLengths": [0, 1, 3, 0, 0], "_length": 4})"),
                       context)
        .Read(path);
    EXPECT_TRUE(engine::test::Near(Vector3(0, 0, 3.5f), path.GetPointAtDistance(2.5f).Position()));
    ExpectSampledAsWalked(path, "fields read");
}

TEST_F(PathSegmentSearchTest, LoadedLengthsThatCannotBeLengthsAreComputedOnAwake) {
    Path* loaded = nullptr;
    {
        engine::ConstructionScope scope; // as a scene file builds its objects
        loaded = &world.Create<Path>("Hand written");
        engine::JsonReadContext context{"level.scene.json", "Hand written", {}};
        engine::JsonReader(nlohmann::json::parse(R"({"_resolution": 1, "_points": [
                {"_position": [0, 0, 0], "_rotation": [0, 0, 0]}, {"_position": [0, 0, 1], "_rotation": [0, 0, 0]},
                {"_position": [0, 0, 2], "_rotation": [0, 0, 0]}, {"_position": [0, 0, 4], "_rotation": [0, 0, 0]},
                {"_position": [0, 0, 5], "_rotation": [0, 0, 0]}],
                "_segmentsLengths": [0, 1, -7, 0, 0], "_length": -6})"),
                           context)
            .Read(*loaded);
    }
    EXPECT_NEAR(loaded->GetSegmentLength(1), 2.0f, 1e-5f);
    EXPECT_NEAR(loaded->Length(), 3.0f, 1e-5f);
    EXPECT_TRUE(engine::test::Near(Vector3(0, 0, 3), loaded->GetPointAtDistance(2.0f).Position()));
}

} // namespace
