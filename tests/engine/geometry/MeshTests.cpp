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
    mesh.SetUV({});
    EXPECT_TRUE(mesh.uv().empty());
    mesh.SetVertices(three);
    mesh.SetUV(uv);
    mesh.Clear();
    EXPECT_TRUE(mesh.uv().empty());
}

} // namespace
} // namespace engine::test
