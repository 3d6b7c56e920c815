#include "engine/core/Exception.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace engine::test {
namespace {

TEST(Primitives, HaveTheEngineFamilySizesUnitNormalsAndValidTriangles) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
    };
    const Case cases[] = {
        {PrimitiveType::Cube, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
        {PrimitiveType::Capsule, {1, 2, 1}},  {PrimitiveType::Plane, {10, 0, 10}}, {PrimitiveType::Quad, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        const Mesh& mesh = Primitives::Get(c.type);
        const std::string name(Primitives::Name(c.type));
        EXPECT_EQ(mesh.Name(), name);
        const Bounds bounds = mesh.bounds();
        EXPECT_NEAR(bounds.size().x, c.size.x, 1e-3f) << name;
        EXPECT_NEAR(bounds.size().y, c.size.y, 1e-3f) << name;
        EXPECT_NEAR(bounds.size().z, c.size.z, 1e-3f) << name;
        EXPECT_NEAR(glm::length(bounds.center), 0, 1e-3f) << name;
        ASSERT_EQ(mesh.normals().size(), mesh.vertices().size()) << name;
        for (Vector3 normal : mesh.normals()) ASSERT_NEAR(glm::length(normal), 1, 1e-4f) << name;
        ASSERT_FALSE(mesh.triangles().empty()) << name;
        EXPECT_EQ(mesh.triangles().size() % 3, 0u) << name;
        EXPECT_EQ(Primitives::FromName(name), c.type);
    }
    EXPECT_EQ(Primitives::FromName("cube"), PrimitiveType::Cube);
    EXPECT_EQ(Primitives::FromName("Torus"), std::nullopt);
    EXPECT_EQ(&Primitives::Get(PrimitiveType::Cube), &Primitives::Get(PrimitiveType::Cube)) << "shared";
}

TEST_F(WorldTest, MeshFiltersDrawAnAssetAnOwnedMeshOrAShape) {
    MeshFilter& filter = world.Create<MeshFilter>("Shape");
    EXPECT_EQ(filter.sharedMesh(), nullptr);
    filter.SetPrimitive(PrimitiveType::Sphere);
    EXPECT_EQ(filter.sharedMesh(), &Primitives::Get(PrimitiveType::Sphere));
    Mesh& owned = filter.SetMesh(std::make_unique<Mesh>());
    EXPECT_EQ(filter.sharedMesh(), &owned);
    Mesh asset;
    filter.SetSharedMesh(&asset);
    EXPECT_EQ(filter.sharedMesh(), &asset);
    EXPECT_THROW(filter.SetMesh(nullptr), ArgumentNullException);
}

TEST_F(WorldTest, BlendShapeWeightsAreKeptByIndex) {
    auto& skin = world.Create<SkinnedMeshRenderer>("Boss");
    EXPECT_EQ(skin.GetBlendShapeWeight(3), 0);
    skin.SetBlendShapeWeight(2, 75);
    EXPECT_EQ(skin.blendShapeCount(), 3);
    EXPECT_EQ(skin.GetBlendShapeWeight(2), 75);
    EXPECT_THROW(skin.SetBlendShapeWeight(-1, 1), ArgumentOutOfRangeException);
}

TEST_F(WorldTest, TextMeshesBuildGlyphsAroundTheirAnchorAndRebuildOnlyOnChange) {
    auto& label = world.Create<TextMesh>("Label");
    EXPECT_EQ(label.DrawnMesh(), nullptr) << "no text, nothing to draw";
    label.SetText("+5");
    const Mesh* mesh = label.DrawnMesh();
    ASSERT_NE(mesh, nullptr);
    const Bounds centred = mesh->bounds();
    EXPECT_NEAR(centred.center.x, 0, 1e-4f);
    EXPECT_GT(centred.size().x, 0.5f);
    const auto version = mesh->version();
    label.SetText("+5");
    label.DrawnMesh();
    EXPECT_EQ(mesh->version(), version);

    label.SetAnchor(TextAnchor::LowerLeft);
    const Bounds corner = label.DrawnMesh()->bounds();
    EXPECT_NEAR(corner.min().x, 0, 1e-4f);
    EXPECT_NEAR(corner.min().y, 0, 1e-4f);
    ASSERT_NE(label.MaterialAt(0), nullptr) << "text without a material draws unlit in its colour";
    label.SetColor(Color::Red());
    EXPECT_EQ(label.MaterialAt(0)->color(), Color::Red());
    EXPECT_EQ(label.MaterialAt(0)->shader(), "Unlit");
}

} // namespace
} // namespace engine::test
