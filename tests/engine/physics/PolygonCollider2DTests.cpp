/*
 * Checks the meshes that a polygon outline produces and the errors raised for bad indices. The
 * outline tests fill the fixture's collider with square paths, call CreateMesh and measure the
 * result by its area or its bounds.
 */
#include "engine/geometry/Mesh.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::test {
namespace {

// Sums half the cross product of two edges per triangle, taking each absolute value so that
// winding does not matter. Triangles that overlap would be counted twice, so a wrongly filled
// opening shows up as a larger sum.
float Area(const Mesh& mesh) {
    float area = 0;
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    for (std::size_t i = 0; i < t.size(); i += 3)
        area += 0.5f * std::abs(glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).z);
    return area;
}

// The corners run in the same direction for every square, so in the nesting test only containment
// can tell an opening from a solid part.
std::vector<Vector2> Square(float min, float max) {
    return {{min, min}, {min, max}, {max, max}, {max, min}};
}

class PolygonCollider2DTest : public WorldTest {
protected:
    PolygonCollider2D& collider = world.Create<PolygonCollider2D>("Outline");
};

TEST_F(PolygonCollider2DTest, APathInsideAnotherIsAnOpeningAndOneInsideThatIsSolid) {
    collider.SetPathCount(3);
    collider.SetPath(0, Square(0, 10));
    collider.SetPath(1, Square(2, 8));
    collider.SetPath(2, Square(4, 6));
    const auto mesh = collider.CreateMesh(false, false);
    // The 10 × 10 square loses the 6 × 6 opening and regains the 2 × 2 island, which leaves 68.
    EXPECT_NEAR(Area(*mesh), 100 - 36 + 4, 1e-3f);
    EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
    EXPECT_EQ(collider.GetTotalPointCount(), 12);
}

TEST_F(PolygonCollider2DTest, TheBodyPoseAndScaleAndTheOffsetPlaceTheMesh) {
    collider.SetPathCount(1);
    collider.SetPath(0, Square(0, 1));
    collider.SetOffset({1, 0});
    collider.transform().SetPosition({10, 20, 30});
    collider.transform().SetLocalScale({2, 3, 1});
    struct Case {
        bool position;
        Vector2 min;
    } cases[] = {{false, {2, 0}}, {true, {12, 20}}};
    // The offset is applied before the scale: the low corner (0, 0) becomes (1, 0), then (2, 0),
    // and with the position added (12, 20). The unit square grows to 2 × 3 either way.
    for (const Case& c : cases) {
        const Bounds bounds = collider.CreateMesh(c.position, false)->bounds();
        EXPECT_NEAR(bounds.min().x, c.min.x, 1e-4f);
        EXPECT_NEAR(bounds.min().y, c.min.y, 1e-4f);
        EXPECT_NEAR(bounds.size().x, 2.0f, 1e-4f);
        EXPECT_NEAR(bounds.size().y, 3.0f, 1e-4f);
        EXPECT_EQ(bounds.size().z, 0.0f);
    }
}

TEST_F(PolygonCollider2DTest, BadIndicesAreRefusedWithTheReason) {
    collider.SetPathCount(1);
    EXPECT_THROW(collider.GetPath(1), ArgumentOutOfRangeException);
    EXPECT_THROW(collider.SetPathCount(-1), ArgumentOutOfRangeException);
    Mesh mesh;
    const std::vector<Vector3> vertices{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.SetVertices(vertices);
    // Three vertices allow the indices 0 to 2, so 3 is the first one out of range.
    const std::vector<int> outside{0, 1, 3};
    try {
        mesh.SetTriangles(outside);
        FAIL();
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(
            e.what(),
            "Failed setting triangles. Some indices are referencing out of bounds vertices.");
    }
    // A refused call must leave no part of the list behind, not even the valid indices 0 and 1.
    EXPECT_TRUE(mesh.triangles().empty());
}

} // namespace
} // namespace engine::test
