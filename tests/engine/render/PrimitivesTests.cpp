/*
 * Checks the geometry of the built-in shapes, then the components that hold or build a mesh. The
 * shape tests read the meshes from Primitives::Get directly and need no world, so they are plain
 * tests. The component tests use the WorldTest fixture, whose world creates the object under test.
 * They follow a mesh from the setter that chooses or changes it to the accessor that hands it on
 * for drawing.
 */
#include "engine/core/Exception.h"
#include "engine/render/DistanceFieldFont.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "tests/support/TestWorld.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST(Primitives, HaveTheEngineFamilySizesUnitNormalsAndValidTriangles) {
    // The size is the full extent of the bounds, not half of it. A zero means the shape must be
    // flat on that axis, as the plane is in y and the quad in z.
    struct Case {
        PrimitiveType type;
        Vector3 size;
    };
    const Case cases[] = {
        {PrimitiveType::Cube, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}},
        {PrimitiveType::Cylinder, {1, 2, 1}}, {PrimitiveType::Capsule, {1, 2, 1}},
        {PrimitiveType::Plane, {10, 0, 10}},  {PrimitiveType::Quad, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        const Mesh& mesh = Primitives::Get(c.type);
        const std::string name(Primitives::Name(c.type));
        EXPECT_EQ(mesh.name(), name);
        const Bounds bounds = mesh.bounds();
        EXPECT_NEAR(bounds.size().x, c.size.x, 1e-3f) << name;
        EXPECT_NEAR(bounds.size().y, c.size.y, 1e-3f) << name;
        EXPECT_NEAR(bounds.size().z, c.size.z, 1e-3f) << name;
        // The length of the centre is zero only when x, y and z all are, so one check covers the
        // three axes.
        EXPECT_NEAR(glm::length(bounds.center), 0, 1e-3f) << name;
        ASSERT_EQ(mesh.normals().size(), mesh.vertices().size()) << name;
        for (Vector3 normal : mesh.normals()) ASSERT_NEAR(glm::length(normal), 1, 1e-4f) << name;
        // An empty index list would pass the remainder check below, as 0 % 3 is 0, so it is ruled
        // out first.
        ASSERT_FALSE(mesh.triangles().empty()) << name;
        EXPECT_EQ(mesh.triangles().size() % 3, 0u) << name;
        EXPECT_EQ(Primitives::FromName(name), c.type);
    }
    // The lookup ignores the case of the first letter, and an unknown name gives an empty
    // optional, not some default shape.
    EXPECT_EQ(Primitives::FromName("cube"), PrimitiveType::Cube);
    EXPECT_EQ(Primitives::FromName("Torus"), std::nullopt);
    // The addresses are compared, not the contents: both calls must return the same mesh. Other
    // tests depend on this when they compare a drawn mesh with Primitives::Get by pointer.
    EXPECT_EQ(&Primitives::Get(PrimitiveType::Cube), &Primitives::Get(PrimitiveType::Cube))
        << "shared";
}

TEST(Primitives, CarryTextureCoordinatesWithTheWholeTextureOnEveryFace) {
    // The cast needs the shape values to run from 0 to 5 without gaps. A seventh shape is left out
    // of this loop until the bound is raised.
    for (int type = 0; type < 6; ++type) {
        const Mesh& mesh = Primitives::Get(PrimitiveType(type));
        ASSERT_EQ(mesh.uv().size(), mesh.vertices().size()) << mesh.name();
        // The two start at opposite ends of the range so that the coordinates pull them apart. The
        // exact comparison below also catches an overshoot: a u of 1.2 would leave high.x at 1.2,
        // not 1.
        Vector2 low(1), high(0);
        for (Vector2 uv : mesh.uv()) {
            low = glm::min(low, uv);
            high = glm::max(high, uv);
        }
        EXPECT_EQ(low, Vector2(0, 0)) << mesh.name();
        EXPECT_EQ(high, Vector2(1, 1)) << mesh.name();
    }
    // Where a vertex sits gives its coordinates: (x, y) -> uv.
    auto expectCorners = [](PrimitiveType type, auto position,
                            std::vector<std::pair<Vector2, Vector2>> corners) {
        const Mesh& mesh = Primitives::Get(type);
        for (const auto& [at, uv] : corners) {
            bool found = false;
            // The search goes on after a match, because several vertices can share a place and
            // each of them must carry the expected coordinates.
            for (std::size_t i = 0; i < mesh.vertices().size(); ++i)
                if (glm::distance(position(mesh.vertices()[i]), at) < 1e-4f) {
                    found = true;
                    EXPECT_NEAR(glm::distance(mesh.uv()[i], uv), 0, 1e-4f)
                        << mesh.name() << " at " << at.x << ", " << at.y;
                }
            // Without this, a shape with no vertex at the expected place would pass, since the
            // loop would have compared nothing.
            EXPECT_TRUE(found) << mesh.name() << " has no vertex at " << at.x << ", " << at.y;
        }
    };
    // The quad faces a default camera: bottom left (0, 0), top right (1, 1).
    expectCorners(PrimitiveType::Quad, [](Vector3 v) { return Vector2(v.x, v.y); },
                  {{{-0.5f, -0.5f}, {0, 0}},
                   {{0.5f, -0.5f}, {1, 0}},
                   {{-0.5f, 0.5f}, {0, 1}},
                   {{0.5f, 0.5f}, {1, 1}}});
    // The plane starts at its +x +z corner, the layout ground textures are drawn for.
    expectCorners(
        PrimitiveType::Plane, [](Vector3 v) { return Vector2(v.x, v.z); },
        {{{5, 5}, {0, 0}}, {{-5, 5}, {1, 0}}, {{-5, -5}, {1, 1}}, {{0, 0}, {0.5f, 0.5f}}});
    // The cube's top reads upright seen from above (x right, z up on the screen).
    const Mesh& cube = Primitives::Get(PrimitiveType::Cube);
    for (std::size_t i = 0; i < cube.vertices().size(); ++i) {
        // A corner position belongs to three faces of the cube, so the normal picks the vertices
        // of the top. For example, the one at x -0.5, z 0.5 must have uv (0, 1).
        if (cube.normals()[i].y > 0.5f) {
            EXPECT_EQ(cube.uv()[i],
                      Vector2(cube.vertices()[i].x + 0.5f, cube.vertices()[i].z + 0.5f));
        }
    }
    // Round shapes: v from the bottom (0) to the top (1).
    for (PrimitiveType round :
         {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        const Mesh& mesh = Primitives::Get(round);
        for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
            if (std::abs(mesh.normals()[i].y) < 0.99f) { // the sides, not the caps
                // The expected v is the vertex's share of the total height. On the cylinder, which
                // reaches from -1 to 1, a vertex at y 0.5 gives (0.5 + 1) / 2 = 0.75. The sphere
                // may stray by 0.15, so its v need not grow evenly with height.
                EXPECT_NEAR(mesh.uv()[i].y,
                            (mesh.vertices()[i].y - mesh.bounds().min().y) / mesh.bounds().size().y,
                            round == PrimitiveType::Sphere ? 0.15f : 1e-4f)
                    << mesh.name();
            }
        }
    }
}

TEST_F(WorldTest, MeshFiltersDrawAnAssetAnOwnedMeshOrAShape) {
    MeshFilter& filter = world.Create<MeshFilter>("Shape");
    EXPECT_EQ(filter.sharedMesh(), nullptr);
    filter.SetPrimitive(PrimitiveType::Sphere);
    EXPECT_EQ(filter.sharedMesh(), &Primitives::Get(PrimitiveType::Sphere));
    // The filter takes the mesh over and returns a reference to it, so it can still be edited
    // after the pointer is moved in. Each setter here replaces the source chosen before it.
    Mesh& owned = filter.SetMesh(std::make_unique<Mesh>());
    EXPECT_EQ(filter.sharedMesh(), &owned);
    Mesh asset;
    filter.SetSharedMesh(&asset);
    EXPECT_EQ(filter.sharedMesh(), &asset);
    EXPECT_THROW(filter.SetMesh(nullptr), ArgumentNullException);
}

TEST_F(WorldTest, BlendShapeWeightsAreKeptByIndex) {
    auto& skin = world.Create<SkinnedMeshRenderer>("Boss");
    // Reading a weight that was never set gives 0 and does not throw, unlike writing to a negative
    // index below.
    EXPECT_EQ(skin.GetBlendShapeWeight(3), 0);
    skin.SetBlendShapeWeight(2, 75);
    // Writing to index 2 extends the list to cover 0, 1 and 2, hence a count of 3.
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
    // Setting the same text again must not touch the mesh. DrawnMesh is called before the version
    // is compared, so that a rebuild put off until drawing would show up as well.
    label.SetText("+5");
    label.DrawnMesh();
    EXPECT_EQ(mesh->version(), version);

    label.SetAnchor(TextAnchor::LowerLeft);
    const Bounds corner = label.DrawnMesh()->bounds();
    // The anchor holds the inked box; the glyph quads reach the distance field's margin beyond.
    const float margin =
        float(DistanceFieldFont::kSpread) * 0.7f / DistanceFieldFont::Default().capHeight();
    // The box's corner lies on the origin, so the quads begin one margin before it on both axes.
    // With a spread of 8 and a cap height of 28, say, the margin is 8 * 0.7 / 28 = 0.2 and the
    // minimum -0.2.
    EXPECT_NEAR(corner.min().x, -margin, 1e-4f);
    EXPECT_NEAR(corner.min().y, -margin, 1e-4f);
    ASSERT_NE(label.MaterialAt(0), nullptr) << "text without a material draws in its colour";
    // The colour changes after the material was first asked for, so the next MaterialAt must
    // already show it.
    label.SetColor(Color::Red());
    EXPECT_EQ(label.MaterialAt(0)->color(), Color::Red());
    EXPECT_EQ(label.MaterialAt(0)->shader(), "Text");
}

} // namespace
} // namespace engine::test
