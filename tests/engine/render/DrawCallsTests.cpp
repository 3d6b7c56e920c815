/*
 * Checks how DrawCallJoiner turns batches into draw calls, by instancing or by merging small
 * meshes. Calls first lets DrawBatcher group and reorder the items, then has the joiner combine
 * the batches, and writes the result as text with each item's x as its label. The items must stay
 * in the order Batch left them, since the batches and the joiner's order both index into that
 * list.
 */
#include "engine/geometry/Mesh.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/DrawCalls.h"
#include "engine/render/Material.h"
#include "tests/support/TestWorld.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {
namespace {

class DrawCallsTest : public WorldTest {
protected:
    Mesh cube, sphere, big;
    Material red{"Lit"}, green{"Lit"}, glossy{"Lit"}, unlit{"Unlit"};
    PropertySet globals;
    DrawBatcher batcher;
    std::vector<DrawBatch> batches;
    DrawCallJoiner joiner;

    void SetUp() override {
        for (Mesh* mesh : {&cube, &sphere}) {
            const Vector3 corners[] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}};
            const int triangle[] = {0, 1, 2};
            mesh->SetVertices(corners);
            mesh->SetTriangles(triangle);
        }
        // One vertex over the merge limit. The mesh still has a single triangle, so its vertex
        // count is what excludes it.
        std::vector<Vector3> many(kMostMergedVertices + 1, Vector3(0));
        big.SetVertices(many);
        const int triangle[] = {0, 1, 2};
        big.SetTriangles(triangle);
        // red and green differ in colour alone; glossy has the colour of red but another property
        // value, which keeps it out of their call.
        red.SetColor(Color::Red());
        green.SetColor(Color::Green());
        glossy.SetColor(Color::Red());
        glossy.SetFloat("_Glossiness", 0.9f);
    }
    static DrawItem Item(const Mesh& mesh, const Material& material, float x,
                         bool transparent = false) {
        DrawItem item;
        item.mesh = &mesh;
        item.material = &material;
        item.model = glm::translate(Matrix4x4(1.0f), Vector3(x, 0, 0));
        item.transparent = transparent;
        return item;
    }
    // Each call as the x positions of its items, merged ones marked with "+", e.g. "1 3 | +2 4".
    std::string Calls(std::vector<DrawItem> items, bool merge = true) {
        // The eye sits off the row of items, at z = -10, so x = 2 is farther than x = 1: about
        // 10.20 against 10.05.
        batcher.Batch(items, {0, 0, -10}, batches);
        joiner.Join(items, batches, globals, ShareCameraCall, merge ? ShareMergedCall : nullptr);
        std::string text;
        for (const DrawCall& call : joiner.calls()) {
            if (!text.empty()) text += " | ";
            if (call.merged) text += "+";
            for (std::uint32_t i = 0; i < call.count; ++i) {
                // Unlike a batch, a call does not index the items directly: first and count select
                // a range of order(), whose entries are the item indexes.
                const DrawItem& item = items[joiner.order()[call.first + i]];
                text += (i ? " " : "") + std::to_string(int(item.model[3][0]));
            }
        }
        return text;
    }
};

TEST_F(DrawCallsTest, CallsJoinWhatDrawsAlikeButForColourAndMergeOnlySmallMeshes) {
    // "1 3 2" comes about in two stages: the batcher puts the two red cubes together, then the
    // joiner adds the green one behind them. In the row giving "3 | 2 | 1", items 3 and 1 are
    // alike, but joining them would draw one on the wrong side of the unlit 2.
    const struct {
        const char* what;
        std::vector<DrawItem> items;
        bool merge;
        std::string calls;
    } cases[] = {
        {"materials that differ in colour only share an instanced call",
         {Item(cube, red, 1), Item(cube, green, 2), Item(cube, red, 3)},
         false,
         "1 3 2"},
        {"another shader or another value keeps its own call",
         {Item(cube, red, 1), Item(cube, unlit, 2), Item(cube, glossy, 3)},
         false,
         "1 | 2 | 3"},
        {"without merging, other meshes keep their calls",
         {Item(cube, red, 1), Item(sphere, green, 2)},
         false,
         "1 | 2"},
        {"small meshes of alike materials merge into the first one's call",
         {Item(cube, red, 1), Item(cube, unlit, 2), Item(sphere, green, 3)},
         true,
         "+1 3 | 2"},
        {"a mesh too big to copy every frame is not merged",
         {Item(cube, red, 1), Item(big, red, 2)},
         true,
         "1 | 2"},
        {"transparent neighbours merge, back to front",
         {Item(cube, red, 1, true), Item(sphere, green, 2, true)},
         true,
         "+2 1"},
        {"transparent items merge only with their neighbours in that order",
         {Item(cube, red, 1, true), Item(sphere, unlit, 2, true), Item(sphere, red, 3, true)},
         true,
         "3 | 2 | 1"},
        {"opaque ones never merge with transparent ones",
         {Item(cube, red, 1), Item(sphere, red, 2, true)},
         true,
         "1 | 2"},
    };
    for (const auto& c : cases) EXPECT_EQ(Calls(c.items, c.merge), c.calls) << c.what;
}

TEST_F(DrawCallsTest, ItemsLeftOutTakeNoCallAndAPassWithoutBatchesDrawsItemsAlone) {
    std::vector<DrawItem> items = {Item(cube, red, 1), Item(cube, unlit, 2), Item(cube, red, 3)};
    // With no batches given, the filter drops the unlit cube and the two red ones still share a
    // call.
    joiner.Join(items, {}, globals, ShareCameraCall, nullptr,
                [&](const DrawItem& item) { return item.material != &unlit; });
    ASSERT_EQ(joiner.calls().size(), 1u);
    EXPECT_EQ(joiner.calls()[0].count, 2u);
    // The order keeps the original item indexes, so the gap left by item 1 remains.
    EXPECT_EQ(std::vector<std::uint32_t>(joiner.order().begin(), joiner.order().end()),
              (std::vector<std::uint32_t>{0, 2}));
}

} // namespace
} // namespace engine::test
