/*
 * Checks how a mesh keeps its per-vertex data and its triangle runs consistent when one of them
 * changes. Setters refuse data that does not fit the current vertices and leave the old data in
 * place, so the order is vertices first, then the rest. A later change of the vertex count is
 * treated differently by kind: uv stays until the caller replaces it, while colours are dropped.
 */
#include "engine/core/Exception.h"
#include "engine/geometry/Mesh.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST(MeshUV, IsOnePerVertexOrNoneAndOutlivesAVertexChangeUntilCleared) {
    Mesh mesh;
    const Vector3 three[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.SetVertices(three);
    EXPECT_TRUE(mesh.uv().empty()) << "none until set";
    const Vector2 uv[] = {{0, 0}, {1, 0}, {0, 1}};
    // Taken after SetVertices, so the difference found below is due to SetUV alone.
    const auto before = mesh.version();
    mesh.SetUV(uv);
    EXPECT_EQ(mesh.uv().size(), 3u);
    EXPECT_NE(mesh.version(), before) << "a back end must upload again";

    const Vector2 two[] = {{0, 0}, {1, 0}};
    EXPECT_THROW(mesh.SetUV(two), ArgumentException);
    EXPECT_EQ(mesh.uv().size(), 3u) << "unchanged after the refusal";

    const Vector3 four[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    mesh.SetVertices(four);
    EXPECT_EQ(mesh.uv().size(), 3u)
        << "kept: the caller replaces it (renderers draw it without uv meanwhile)";
    // An empty list is accepted whatever the vertex count and means no uv, unlike a list of the
    // wrong length.
    mesh.SetUV({});
    EXPECT_TRUE(mesh.uv().empty());
    mesh.SetVertices(three);
    mesh.SetUV(uv);
    mesh.Clear();
    EXPECT_TRUE(mesh.uv().empty());
}

TEST(MeshSubMeshes, AreRunsOfTheTrianglesUntilTheTrianglesAreSetAsOneList) {
    Mesh mesh;
    const Vector3 four[] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    mesh.SetVertices(four);
    const int all[] = {0, 1, 2, 0, 2, 3};
    mesh.SetTriangles(all);
    EXPECT_EQ(mesh.subMeshCount(), 1);
    EXPECT_EQ(mesh.GetSubMesh(0), (SubMeshDescriptor{0, 6}));

    // The lists are joined into one index array, and each run is a start and a count within it.
    // The empty list in the middle keeps its slot: the runs are {0, 3}, {3, 0} and {3, 3}.
    const std::vector<int> lists[] = {{0, 2, 3}, {}, {0, 1, 2}};
    mesh.SetSubMeshes(lists);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 2, 3, 0, 1, 2})) << "for colliders: all";
    ASSERT_EQ(mesh.subMeshCount(), 3);
    EXPECT_EQ(mesh.GetSubMesh(1), (SubMeshDescriptor{3, 0}));
    EXPECT_EQ(mesh.GetSubMesh(2), (SubMeshDescriptor{3, 3}));
    EXPECT_THROW(mesh.GetSubMesh(3), ArgumentOutOfRangeException);

    // Four vertices allow indices 0 to 3, so the 4 is out of range. The good first list is not
    // taken over on its own.
    const std::vector<int> broken[] = {{0, 1, 2}, {0, 1, 4}};
    EXPECT_THROW(mesh.SetSubMeshes(broken), ArgumentException);
    EXPECT_EQ(mesh.subMeshCount(), 3) << "unchanged after the refusal";
    // Three indices are left, fewer than the old runs covered, so the mesh falls back to a single
    // run over what remains.
    mesh.EditTriangles().resize(3);
    EXPECT_EQ(mesh.subMeshCount(), 1) << "edited triangles no longer fit the runs";
    EXPECT_EQ(mesh.GetSubMesh(0), (SubMeshDescriptor{0, 3}));
}

TEST(MeshColors, AreOnePerVertexOrNoneAndGoWhenTheVertexCountChanges) {
    Mesh mesh;
    const Vector3 three[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.SetVertices(three);
    const Color red[] = {{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}};
    mesh.SetColors(red);
    EXPECT_EQ(mesh.colors().size(), 3u);
    EXPECT_THROW(mesh.SetColors(std::span<const Color>(red, 2)), ArgumentException);
    EXPECT_EQ(mesh.colors().size(), 3u);
    // Going from three vertices to two makes the three colours invalid.
    mesh.SetVertices(std::span<const Vector3>(three, 2));
    EXPECT_TRUE(mesh.colors().empty()) << "colours no longer fit, and white is a safe default";
}

} // namespace
} // namespace engine::test
