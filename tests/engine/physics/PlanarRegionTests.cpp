// The region a flat mesh covers: which rectangles lie on it, off it, or across its border.
#include "engine/physics/PlanarRegion.h"
#include "engine/physics/PolygonTessellator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine::test {
namespace {

using detail::PlanarRegion;
using Cover = PlanarRegion::Cover;

struct FlatMesh {
    std::vector<btScalar> xyz;
    std::vector<int> triangles;

    void Add(Vector2 p, float z = 0) { xyz.insert(xyz.end(), {p.x, p.y, z}); }
};

// A 20 × 20 square around the origin with a 32-sided opening of radius 2 in the middle, cut as
// the ground is (long slivers from the corners to the opening).
FlatMesh Ground() {
    std::vector<std::vector<Vector2>> paths{{{-10, -10}, {-10, 10}, {10, 10}, {10, -10}}, {}};
    for (int i = 0; i < 32; ++i) {
        const float angle = 2 * 3.14159265f * float(i) / 32.0f;
        paths[1].push_back(2.0f * Vector2(std::cos(angle), std::sin(angle)));
    }
    FlatMesh mesh;
    std::vector<Vector2> flat;
    PolygonTessellator().Tessellate(paths, flat, mesh.triangles);
    for (const Vector2 p : flat) mesh.Add(p);
    return mesh;
}

// Classifies a rectangle given in the mesh's own x-y.
Cover Classify(const PlanarRegion& region, Vector2 center, float half) {
    Vector2 low(1e9f), high(-1e9f);
    for (const Vector2 corner : {center - half, center + half, center + Vector2(half, -half),
                                 center + Vector2(-half, half)}) {
        const btVector3 p = region.frame().invXform(btVector3(corner.x, corner.y, 0));
        low = glm::min(low, Vector2(p.x(), p.y()));
        high = glm::max(high, Vector2(p.x(), p.y()));
    }
    int hint = -1;
    return region.Classify(low, high, hint);
}

TEST(PlanarRegionTest, RectanglesOnTheGroundInItsOpeningOffItAndAcrossItsBorders) {
    const FlatMesh mesh = Ground();
    const auto region = PlanarRegion::Of(mesh.xyz, mesh.triangles);
    ASSERT_TRUE(region.has_value());
    struct Case {
        std::string name;
        Vector2 center;
        float half;
        Cover cover;
    };
    const std::vector<Case> cases{
        {"on the ground", {6, 6}, 0.5f, Cover::Inside},
        {"on the ground between opening and border", {0, 5}, 0.5f, Cover::Inside},
        {"inside the opening", {0, 0}, 0.5f, Cover::Outside},
        {"off the mesh", {15, 15}, 0.5f, Cover::Outside},
        {"across the opening's rim", {2, 0}, 0.5f, Cover::Edge},
        {"across the outer border", {10, 0}, 0.5f, Cover::Edge},
        {"around the whole opening", {0, 0}, 3.0f, Cover::Edge},
        {"around the whole mesh", {0, 0}, 12.0f, Cover::Edge},
    };
    for (const Case& c : cases) EXPECT_EQ(Classify(*region, c.center, c.half), c.cover) << c.name;
}

TEST(PlanarRegionTest, OnlyFlatMeshesHaveARegion) {
    FlatMesh bent;
    bent.Add({0, 0});
    bent.Add({1, 0});
    bent.Add({1, 1});
    bent.Add({0, 1}, 0.5f);
    bent.triangles = {0, 1, 2, 0, 2, 3};
    EXPECT_FALSE(PlanarRegion::Of(bent.xyz, bent.triangles).has_value());

    FlatMesh tilted = bent;
    tilted.xyz[11] = 0; // the fourth corner back in the plane
    EXPECT_TRUE(PlanarRegion::Of(tilted.xyz, tilted.triangles).has_value());

    EXPECT_FALSE(PlanarRegion::Of(bent.xyz, {}).has_value());
    EXPECT_FALSE(PlanarRegion::Of(bent.xyz, {0, 1, 7}).has_value()) << "an index past the vertices";
}

TEST(PlanarRegionTest, TrianglesThatDoNotShareCornersOnlyMakeTheirSeamAnEdge) {
    // Two triangles of a 4 × 4 square, each with its own copy of the diagonal's corners.
    FlatMesh square;
    for (const Vector2 p :
         {Vector2(0, 0), Vector2(4, 0), Vector2(4, 4), Vector2(0, 0), Vector2(4, 4), Vector2(0, 4)})
        square.Add(p);
    square.triangles = {0, 1, 2, 3, 4, 5};
    const auto region = PlanarRegion::Of(square.xyz, square.triangles);
    ASSERT_TRUE(region.has_value());
    EXPECT_EQ(Classify(*region, {2, 2}, 0.5f), Cover::Edge);
    EXPECT_EQ(Classify(*region, {3, 1}, 0.4f), Cover::Inside);
    EXPECT_EQ(Classify(*region, {1, 3}, 0.4f), Cover::Inside);
}

} // namespace
} // namespace engine::test
