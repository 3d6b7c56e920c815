// Filling a path from the markers of a track layout.
#include "engine/core/Exception.h"
#include "engine/scene/Transform.h"
#include "game/track/PathMaker.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector3;
using korvane::Core::Path;

// Covers the two steps that turn a track layout into a path: GetPoints gathers marker transforms
// into the maker's list, and MakePath lays path points along that list. The tests of MakePath fill
// the list by hand, so the steps are checked apart. The fixture sets the path, the root of the
// track pieces and the accepted marker names; pieces are children of that root, and markers are
// children of a piece.
class PathMakerTest : public engine::test::WorldTest {
protected:
    Path& path = world.Create<Path>("Track path");
    game::PathMaker& maker = world.Create<game::PathMaker>("Path maker");
    engine::GameObject& tracks = world.Create("Tracks");

    // Sets the world position after parenting, so the coordinates given hold wherever the piece
    // stands.
    engine::Transform& Marker(engine::GameObject& piece, const char* name, Vector3 position) {
        engine::GameObject& marker = world.Create(name, piece.transform());
        marker.transform().SetPosition(position);
        return marker.transform();
    }

    void SetUp() override {
        maker._path = path;
        maker._tracks = tracks.transform();
        maker._whiteListPointsNames = {"Point", "Start"};
    }

    std::vector<Vector3> Positions() const {
        std::vector<Vector3> positions;
        for (const auto& point : path.Points()) positions.push_back(point.Position());
        return positions;
    }
};

TEST_F(PathMakerTest, GetPointsCollectsWhiteListedMarkersPieceByPieceWithoutClearing) {
    engine::GameObject& first = world.Create("Piece 1", tracks.transform());
    engine::GameObject& second = world.Create("Piece 2", tracks.transform());
    // Markers are expected in child order within a piece, and pieces in their order under the
    // root. "Decoration" sits at the right depth and is left out by its name alone.
    engine::Transform& start = Marker(first, "Start", {0, 0, 0});
    Marker(first, "Decoration", {0, 1, 0});
    engine::Transform& a = Marker(first, "Point", {0, 0, 5});
    engine::Transform& b = Marker(second, "Point", {0, 0, 9});
    Marker(Marker(second, "Holder", {}).gameObject(), "Point", {9, 9, 9}); // too deep

    maker.GetPoints();
    ASSERT_EQ(maker._trackPoints.size(), 3u);
    EXPECT_EQ(maker._trackPoints[0].Get(), &start);
    EXPECT_EQ(maker._trackPoints[1].Get(), &a);
    EXPECT_EQ(maker._trackPoints[2].Get(), &b);
    // A second call appends the same three markers again, so a caller who wants a fresh list must
    // empty it first.
    maker.GetPoints();
    EXPECT_EQ(maker._trackPoints.size(), 6u);
}

TEST_F(PathMakerTest, MakePathSpacesPointsEvenlyBetweenMarkersWithControlPointsAtBothEnds) {
    engine::GameObject& piece = world.Create("Piece", tracks.transform());
    maker._trackPoints = {Marker(piece, "Start", {1, 0, 0}), Marker(piece, "Point", {1, 0, 12}),
                          Marker(piece, "Point", {1, 0, 16})};
    // An old point that must be gone afterwards: a successful MakePath replaces the path's
    // contents.
    path.AddPoint(7, 7, 7);
    // The first and last markers come out twice. A path treats its outermost points as control
    // points, so without the copies the track would not reach the end markers.
    maker.MakePath();
    // 12 apart with step 5: two steps; 4 apart: one step, straight to the far marker.
    const std::vector<Vector3> expected = {{1, 0, 0},  {1, 0, 0},  {1, 0, 6},
                                           {1, 0, 12}, {1, 0, 16}, {1, 0, 16}};
    EXPECT_EQ(Positions(), expected);
}

TEST_F(PathMakerTest, MakePathRunsThroughTheMarkersWhereverThePathStands) {
    // Moves the path away from the origin to tell world from local space: a marker at world z = 3
    // is stored as 3 - 100 = -97.
    path.transform().SetPosition(Vector3(0, 0, 100));
    engine::GameObject& piece = world.Create("Piece", tracks.transform());
    piece.transform().SetPosition(Vector3(0, 2, 0));
    maker._trackPoints = {Marker(piece, "Start", {0, 2, 0}), Marker(piece, "Point", {0, 2, 3})};
    maker.MakePath();
    const std::vector<Vector3> expected = {{0, 2, -100}, {0, 2, -100}, {0, 2, -97}, {0, 2, -97}};
    EXPECT_EQ(Positions(), expected); // stored in the path's space
    // Index 2 is the second marker, after the control point and the first marker. Asked for in
    // world space, it is back at the marker's own position.
    EXPECT_EQ(path.GetPointByIndex(2, true).Position(), Vector3(0, 2, 3));
}

TEST_F(PathMakerTest, MakePathRefusesWhatItCannotLayOutAndKeepsThePath) {
    path.AddPoint(7, 7, 7);
    EXPECT_THROW(maker.MakePath(), engine::InvalidOperationException); // no track points
    engine::GameObject& piece = world.Create("Piece", tracks.transform());
    // Two usable markers, so from here on the step distance is the only reason left to refuse.
    maker._trackPoints = {Marker(piece, "Start", {0, 0, 0}), Marker(piece, "Point", {0, 0, 3})};
    maker._stepDistance = 0;
    EXPECT_THROW(maker.MakePath(), engine::InvalidOperationException);
    // 3 / 1e-9 would be about three billion points, so the request has to be turned down before
    // anything is laid out.
    maker._stepDistance = 1e-9f;
    EXPECT_THROW(maker.MakePath(), engine::InvalidOperationException); // far too many points
    // The old point survives all three refusals, which means the checks come before the path is
    // cleared.
    EXPECT_EQ(Positions(), std::vector<Vector3>{Vector3(7, 7, 7)});
}

} // namespace
