// The smoothed track: built once from the path's on-path points, sampled by distance.
#include "engine/core/Exception.h"
#include "engine/math/Vectors.h"
#include "engine/scene/Transform.h"
#include "game/track/CatmullRom.h"
#include "game/track/PathCatmullRomConverter.h"
#include "tests/support/Near.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector3;
using engine::test::ExpectNear;
using game::PathCatmullRomConverter;
using korvane::Core::Path;

// Runs the converter on simple tracks whose sample positions can be worked out by hand. The
// converter takes a path's points without the first and last, smooths them into a list of samples,
// and answers distance queries along that list. GetSmoothPath computes afresh at each call, while
// distance queries keep the list they first built, so a test must finish its path, reference and
// resolution before the first query.
class ConverterTest : public engine::test::WorldTest {
protected:
    Path& path = world.Create<Path>("Track");
    // Members are initialised in the order they are declared, so path must stay above this line,
    // which adds the converter to the path's object.
    PathCatmullRomConverter& converter = path.gameObject().AddComponent<PathCatmullRomConverter>();

    // Seven evenly spaced points along z from the path's pivot at z = 10: on-path z = 11..15.
    void MakeStraightTrack() {
        path.transform().SetPosition(Vector3(0, 0, 10));
        for (int z = 0; z < 7; ++z) path.AddPoint(0, 0, float(z));
    }
};

TEST_F(ConverterTest, SmoothPathHasResolutionPointsPerSegmentAfterTheFirstPosition) {
    MakeStraightTrack();
    converter._resolution = 5;
    std::vector<Vector3> smooth;
    converter.GetSmoothPath(smooth);
    ASSERT_EQ(smooth.size(), 20u); // 5 on-path points: 4 segments
    // The first sample is at t = 1/5 of the segment from 11 to 12; the start itself is left out.
    ExpectNear(smooth.front(), Vector3(0, 0, 11.2f));
    ExpectNear(smooth.back(), Vector3(0, 0, 15));

    // Index 2 counts the leading control point, so this is the second on-path point, at (1, 0, 12)
    // in the world.
    path.SetPoint(2, Vector3(1, 0, 2)); // a bend: the samples follow the curve
    converter.GetSmoothPath(smooth);
    const std::vector<Vector3> onPath = {
        {0, 0, 11}, {1, 0, 12}, {0, 0, 13}, {0, 0, 14}, {0, 0, 15}};
    EXPECT_EQ(smooth, *game::CatmullRom::GetCatmullRomPath(onPath, 5));
}

TEST_F(ConverterTest, DistancesAlongTheSmoothPath) {
    MakeStraightTrack();
    converter._resolution = 5;
    const float total = converter.GetSmoothPathDistance();
    // 20 samples 0.2 apart have 19 gaps, 3.8 in all. The stretch from 11 to 11.2 is not part of
    // the length.
    EXPECT_NEAR(total, 3.8f, 1e-4f);

    // 11.2 + 1.05 = 12.25, between the samples at 12.2 and 12.4, so the position has to be
    // interpolated.
    const auto middle = converter.GetDatasAtDistance(1.05f);
    ExpectNear(middle.Position, Vector3(0, 0, 12.25f));
    ExpectNear(middle.Direction, Vector3(0, 0, 1));

    // A negative distance is held at the first sample.
    const auto before = converter.GetDatasAtDistance(-2);
    ExpectNear(before.Position, Vector3(0, 0, 11.2f));

    // The total length already counts as past the end and gives zeros, not the last sample. A
    // caller must check the distance before using the result as a position.
    for (float past : {total, total + 0.01f, 100.0f}) {
        const auto beyond = converter.GetDatasAtDistance(past);
        EXPECT_EQ(beyond.Position, engine::Vector3Zero()) << past;
        EXPECT_EQ(beyond.Direction, engine::Vector3Zero()) << past;
    }
}

TEST_F(ConverterTest, TheSmoothPathIsBuiltOnceAndKept) {
    MakeStraightTrack();
    // This query builds the list, so the move and the extra point that follow have no effect on
    // it.
    const Vector3 first = converter.GetDatasAtDistance(0.5f).Position;
    path.transform().SetPosition(Vector3(50, 0, 0));
    path.AddPoint(0, 0, 30);
    ExpectNear(converter.GetDatasAtDistance(0.5f).Position, first);
    EXPECT_EQ(converter.SmoothPath().size(), 20u);
}

TEST_F(ConverterTest, TooFewOnPathPointsGiveAnEmptyTrackOfZeros) {
    for (int z = 0; z < 4; ++z) path.AddPoint(0, 0, float(z)); // two on-path points only
    // The old entry shows that a path too short to smooth clears the caller's list instead of
    // leaving it untouched.
    std::vector<Vector3> smooth{{1, 1, 1}};
    converter.GetSmoothPath(smooth);
    EXPECT_TRUE(smooth.empty());
    const auto data = converter.GetDatasAtDistance(0.5f);
    EXPECT_EQ(data.Position, engine::Vector3Zero());
    EXPECT_EQ(data.Direction, engine::Vector3Zero());
    EXPECT_EQ(converter.GetSmoothPathDistance(), 0.0f);
}

TEST_F(ConverterTest, AnExplicitPathElsewhereIsUsed) {
    Path& other = world.Create<Path>("Other");
    for (int x = 0; x < 5; ++x) other.AddPoint(float(x), 0, 0);
    // Assigned before the first query, which would fix the list. The on-path x values are 1, 2 and
    // 3, so with two samples per segment the first is at 1.5.
    converter._path = other;
    converter._resolution = 2;
    ExpectNear(converter.GetDatasAtDistance(0).Position, Vector3(1.5f, 0, 0));

    engine::GameObject& bare = world.Create("Bare");
    // With no path assigned and none on its own object, the converter throws at the first query.
    auto& lonely = bare.AddComponent<PathCatmullRomConverter>();
    EXPECT_THROW(lonely.GetDatasAtDistance(0), engine::NullReferenceException);
}

} // namespace
