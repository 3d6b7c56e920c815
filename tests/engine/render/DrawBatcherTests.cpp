/*
 * Checks how DrawBatcher groups items that can be drawn together, and in which order the batches
 * come. Items carry their x position as a label, Batched runs the batcher and writes the groups as
 * text, and the tests compare that text with the expected one. Meshes, materials and blocks are
 * fixture members because the items hold pointers to them.
 */
#include "engine/geometry/Mesh.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/Material.h"
#include "tests/support/TestWorld.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <string>

namespace engine::test {
namespace {

class DrawBatcherTest : public WorldTest {
protected:
    Mesh cube, sphere;
    Material lit{"Lit"}, unlit{"Unlit"};
    PropertySet redOnly, greenOnly, hole, otherHole, holeAndRed;
    DrawBatcher batcher;
    std::vector<DrawBatch> batches;

    void SetUp() override {
        // Both meshes get the same triangle, so it is the mesh object and not its content that
        // keeps their items apart.
        for (Mesh* mesh : {&cube, &sphere}) {
            const Vector3 corners[] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}};
            const int triangle[] = {0, 1, 2};
            mesh->SetVertices(corners);
            mesh->SetTriangles(triangle);
        }
        const int colour = PropertyToID("_Color"), radius = PropertyToID("_HoleRadius");
        redOnly.SetColor(colour, Color::Red());
        greenOnly.SetColor(colour, Color::Green());
        hole.SetFloat(radius, 2);
        otherHole.SetFloat(radius, 3);
        // Shares its radius of 2 with hole and its colour with redOnly, to show that the radius
        // decides and the colour does not.
        holeAndRed.SetColor(colour, Color::Red());
        holeAndRed.SetFloat(radius, 2);
    }
    static DrawItem Item(const Mesh& mesh, const Material& material, float x,
                         const PropertySet* block = nullptr, bool transparent = false) {
        DrawItem item;
        item.mesh = &mesh;
        item.material = &material;
        item.block = block;
        item.model = glm::translate(Matrix4x4(1.0f), Vector3(x, 0, 0));
        item.transparent = transparent;
        return item;
    }
    // Each batch as the x positions of its items, e.g. "1 3 | 2".
    std::string Batched(std::vector<DrawItem> items, Vector3 eye = {0, 0, 0}) {
        batcher.Batch(items, eye, batches);
        std::string text;
        for (const DrawBatch& batch : batches) {
            if (!text.empty()) text += " | ";
            // A glm matrix is indexed by column first, so model[3][0] is the x of the translation.
            for (std::uint32_t i = 0; i < batch.count; ++i)
                text += (i ? " " : "") + std::to_string(int(items[batch.first + i].model[3][0]));
        }
        return text;
    }
};

TEST_F(DrawBatcherTest, ItemsSharingMeshMaterialAndBlockFormOneBatchWhereTheFirstWas) {
    struct Case {
        const char* what;
        std::vector<DrawItem> items;
        std::string batches;
    };
    // In the last row the eye is at 0, so the transparent items go 5, 4, 3, 1. The cubes at 3 and
    // 1 are neighbours and join; the one at 5 cannot, because the sphere at 4 has to be drawn in
    // between.
    const Case cases[] = {
        {"same mesh and material",
         {Item(cube, lit, 1), Item(sphere, lit, 2), Item(cube, lit, 3)},
         "1 3 | 2"},
        {"another material",
         {Item(cube, lit, 1), Item(cube, unlit, 2), Item(cube, lit, 3)},
         "1 3 | 2"},
        {"blocks that differ only in their colour: the instances carry it",
         {Item(cube, lit, 1, &redOnly), Item(cube, lit, 2, &greenOnly), Item(cube, lit, 3)},
         "1 2 3"},
        {"equal blocks, whatever their colour",
         {Item(cube, lit, 1, &hole), Item(cube, lit, 2, &holeAndRed), Item(cube, lit, 3, &hole)},
         "1 2 3"},
        {"blocks with other values",
         {Item(cube, lit, 1, &hole), Item(cube, lit, 2, &otherHole), Item(cube, lit, 3)},
         "1 | 2 | 3"},
        {"transparent items after the opaque ones, back to front",
         {Item(cube, unlit, 1, nullptr, true), Item(cube, lit, 2),
          Item(cube, unlit, 5, nullptr, true), Item(cube, unlit, 3, nullptr, true),
          Item(sphere, unlit, 4, nullptr, true)},
         "2 | 5 | 4 | 3 1"},
    };
    for (const Case& c : cases) EXPECT_EQ(Batched(c.items), c.batches) << c.what;
}

TEST_F(DrawBatcherTest, VertexColoursAndTextureCoordinateUseKeepItemsApart) {
    // Having vertex colours at all splits an item off, even when the three are equal.
    const Color colours[3] = {Color::Red(), Color::Red(), Color::Red()};
    std::vector<DrawItem> items = {Item(cube, lit, 1), Item(cube, lit, 2), Item(cube, lit, 3)};
    items[1].colors = colours;
    items[2].useUV = false;
    EXPECT_EQ(Batched(items), "1 | 2 | 3");
}

} // namespace
} // namespace engine::test
