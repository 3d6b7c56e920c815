// A mesh with sub-meshes and vertex colours drawn through the OpenGL renderer: each material slot
// paints only its own sub-mesh, tinted by the vertex colours.
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/visual/OffscreenWindowTest.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace engine::test {
namespace {

class MeshVisual : public OffscreenWindowTest {
protected:
    void SetUp() override {
        OpenWindow(64, 64);
        if (HasFatalFailure()) return;
        camera = &TopDownCamera(5);
    }
};

TEST_F(MeshVisual, EachSlotPaintsItsSubMeshTintedByTheVertexColours) {
    // Two squares on the ground side by side: the left one sub-mesh 0 with red vertices, the
    // right one sub-mesh 1 with white ones.
    auto mesh = std::make_unique<Mesh>();
    const Vector3 corners[] = {{-3, 0, -2}, {-3, 0, 2}, {-1, 0, 2}, {-1, 0, -2},
                               {1, 0, -2},  {1, 0, 2},  {3, 0, 2},  {3, 0, -2}};
    const Color red(1, 0, 0, 1), white = Color::White();
    const Color colours[] = {red, red, red, red, white, white, white, white};
    const std::vector<int> squares[] = {{0, 1, 2, 0, 2, 3}, {4, 5, 6, 4, 6, 7}};
    mesh->SetVertices(corners);
    mesh->SetSubMeshes(squares);
    mesh->SetColors(colours);
    MeshFilter& filter = world.Create<MeshFilter>("Flag");
    filter.SetMesh(std::move(mesh));
    Material plain("Unlit"), blue("Unlit");
    blue.SetColor(Color(0, 0, 1, 1));
    filter.gameObject().AddComponent<MeshRenderer>().SetSharedMaterials({&plain, &blue});

    CaptureNextFrame();
    const Vector3 left = At({-2, 0, 0}), right = At({2, 0, 0}), between = At({0, 0, 0});
    EXPECT_GT(left.x, 200) << "white material times red vertices";
    EXPECT_LT(left.z, 40) << "the blue slot did not paint the left square";
    EXPECT_GT(right.z, 200) << "blue material times white vertices";
    EXPECT_LT(right.x, 40) << "the right square is not red";
    EXPECT_LT(glm::length(between), 30) << "nothing between the squares";
}

} // namespace
} // namespace engine::test
