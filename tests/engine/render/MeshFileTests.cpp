// Hand-made meshes in ".mesh.json" files and procedural shapes named in MeshFilters: what loads,
// and the faults that stop the load naming the file, the object and the field.
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scenes.h"
#include "tests/support/ContentFolderTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace engine::test {
namespace {

using nlohmann::json;

// A flag: a quad whose two triangles are two sub-meshes drawn red and blue.
struct FlagContent {
    // The vertices go round a unit square: bottom left, top left, top right, bottom right.
    // Triangles 0 1 2 and 0 2 3 share the diagonal, and each sub-mesh names the material slot it
    // is drawn with. Uvs and colours are lists parallel to the vertices.
    json mesh = {{"vertices", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}},
                 {"uvs", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
                 {"colors", {"#FFFFFF", "#FFFFFF", "#808080", "#808080"}},
                 {"subMeshes",
                  {{{"material", 0}, {"triangles", {0, 1, 2}}},
                   {{"material", 1}, {"triangles", {0, 2, 3}}}}}};
    json filter = {{"type", "MeshFilter"}, {"mesh", "meshes/Flag.mesh.json"}};
    // Slot 0 is red and slot 1 is blue, matching the "material" numbers of the sub-meshes.
    json renderer = {{"type", "MeshRenderer"},
                     {"materials", {"materials/Red.asset.json", "materials/Blue.asset.json"}}};
    // A template of the same object, copied by nothing (only the asset checks see it).
    json templateRenderer = renderer;
};

class MeshFileTest : public ContentFolderTest {
protected:
    // Writes a complete content folder, starting from an empty one so that no file of an earlier
    // case is loaded again. The scene and the template share the filter but have a renderer each,
    // which lets a case break one of them and keep the other valid.
    void WriteContent(const FlagContent& content) {
        std::filesystem::remove_all(root);
        WriteJson("build.json", {{"scenes", {"scenes/Level.scene.json"}}});
        WriteJson("materials/Red.asset.json", {{"type", "Material"}, {"color", "#FF0000"}});
        WriteJson("materials/Blue.asset.json", {{"type", "Material"}, {"color", "#0000FF"}});
        WriteJson("meshes/Flag.mesh.json", content.mesh);
        WriteJson("scenes/Level.scene.json",
                  {{"objects",
                    {{{"name", "Flag"}, {"components", {content.filter, content.renderer}}}}}});
        WriteJson("templates/Flag.template.json",
                  {{"name", "Flag"}, {"components", {content.filter, content.templateRenderer}}});
    }
};

TEST_F(MeshFileTest, AMeshFileLoadsItsAttributesAndOneSubMeshPerMaterialSlot) {
    FlagContent content;
    // Two runs for slot 0 join into its sub-mesh, in file order.
    content.mesh["subMeshes"].push_back({{"material", 0}, {"triangles", {2, 3, 0}}});
    WriteContent(content);
    Content::Load(store, root);
    Scenes::LoadSceneImmediate("scenes/Level.scene.json");

    const Mesh* mesh = FindFirstObjectByType<MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh, store.Find<Mesh>("meshes/Flag.mesh.json")) << "shared with the store";
    EXPECT_EQ(mesh->name(), "Flag");
    EXPECT_EQ(mesh->vertices().size(), 4u);
    // The indices are grouped by slot, not kept in file order: slot 0's runs 0 1 2 and 2 3 0 come
    // first, although the second one stands last in the file, and slot 1's 0 2 3 follows. The
    // descriptors below give start and count in this list: 0 and 6, then 6 and 3.
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 2, 3, 0, 0, 2, 3}));
    ASSERT_EQ(mesh->subMeshCount(), 2);
    EXPECT_EQ(mesh->GetSubMesh(0), (SubMeshDescriptor{0, 6}));
    EXPECT_EQ(mesh->GetSubMesh(1), (SubMeshDescriptor{6, 3}));
    ASSERT_EQ(mesh->colors().size(), 4u);
    // Hex 80 is 128, and the channel is read as 128 / 255, about 0.502, with no colour space
    // conversion.
    EXPECT_NEAR(mesh->colors()[2].r, 128 / 255.0f, 1e-3f);
    EXPECT_EQ(mesh->uv().size(), 4u);
    ASSERT_EQ(mesh->normals().size(), 4u) << "computed when the file gives none";
    // The edges from vertex 0 are (0, 1, 0) and (1, 1, 0); their cross product is (0, 0, -1).
    EXPECT_NEAR(mesh->normals()[0].z, -1, 1e-5f) << "the side the triangles face";
}

TEST_F(MeshFileTest, ABrokenMeshOrARendererWithoutItsSlotsFailsTheLoad) {
    // A fault inside the mesh is reported against the mesh file, although the scene and the
    // template are what use it.
    const char* mesh = "meshes/Flag.mesh.json";
    const char* scene = "scenes/Level.scene.json";
    // Each case breaks one thing in content that is otherwise valid. The last two leave the mesh
    // whole and shorten a renderer's list of materials, so the fault is placed in the scene or
    // template that holds the renderer.
    const struct {
        const char* what;
        std::function<void(FlagContent&)> change;
        const char* file;
        const char* object;
        // A path into the JSON with indexes from 0: subMeshes[1].triangles[2] is the third index
        // of the second sub-mesh.
        const char* field;
        const char* problem;
    } cases[] = {
        {"an index beyond the vertices",
         [](FlagContent& c) { c.mesh["subMeshes"][1]["triangles"][2] = 4; }, mesh, "Flag",
         "subMeshes[1].triangles[2]", "index 4 refers to no vertex (the mesh has 4"},
        {"a negative index", [](FlagContent& c) { c.mesh["subMeshes"][0]["triangles"][0] = -1; },
         mesh, "Flag", "subMeshes[0].triangles[0]", "index -1"},
        {"an incomplete triangle",
         [](FlagContent& c) { c.mesh["subMeshes"][0]["triangles"].push_back(3); }, mesh, "Flag",
         "subMeshes[0].triangles", "4 indices: a sub-mesh needs three per triangle"},
        {"normals for fewer vertices",
         [](FlagContent& c) {
             // Normals may be left out, but a list that is given needs one entry per vertex. The
             // same holds for uvs and colours in the next cases.
             c.mesh["normals"] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
         },
         mesh, "Flag", "normals", "3 normals for 4 vertices"},
        {"more uvs than vertices",
         [](FlagContent& c) {
             // Makes five uvs for four vertices: too many are refused just as too few are.
             c.mesh["uvs"].push_back({0, 0});
         },
         mesh, "Flag", "uvs", "5 uvs for 4 vertices"},
        {"one colour", [](FlagContent& c) { c.mesh["colors"] = {"#FFFFFF"}; }, mesh, "Flag",
         "colors", "1 colors for 4 vertices"},
        {"a sub-mesh without its slot",
         [](FlagContent& c) { c.mesh["subMeshes"][1].erase("material"); }, mesh, "Flag",
         "subMeshes[1].material", "missing"},
        {"no sub-meshes", [](FlagContent& c) { c.mesh["subMeshes"] = json::array(); }, mesh, "Flag",
         "subMeshes", "at least one sub-mesh"},
        {"a renderer in a scene short of a slot",
         [](FlagContent& c) { c.renderer["materials"].erase(1); }, scene, "Flag",
         "MeshRenderer.materials",
         "the mesh \"Flag\" draws with material slots 0 to 1, and the renderer has 1 materials"},
        {"a template's renderer without materials",
         [](FlagContent& c) { c.templateRenderer.erase("materials"); },
         "templates/Flag.template.json", "Flag", "MeshRenderer.materials",
         "the renderer has 0 materials"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so that changes do not add up and the expected fault is the
        // one this case causes.
        FlagContent content;
        c.change(content);
        WriteContent(content);
        ExpectLoadFault(c.file, c.object, c.field, c.problem);
    }
}

TEST_F(MeshFileTest, AShapeInAMeshFilterIsBuiltFromItsParametersOrNamesTheOneOutOfRange) {
    FlagContent content;
    content.filter = {{"type", "MeshFilter"},
                      {"shape", {{"type", "TorusShape"}, {"radius", 0.4}, {"tube", 0.1}}}};
    // Leaves the scene's renderer with the red material alone. The template's renderer is a
    // separate copy that still has both, so it is assigned again.
    content.renderer["materials"].erase(1);
    content.templateRenderer = content.renderer;
    WriteContent(content);
    Content::Load(store, root);
    Scenes::LoadSceneImmediate("scenes/Level.scene.json");
    const Mesh* torus = FindFirstObjectByType<MeshFilter>()->sharedMesh();
    ASSERT_NE(torus, nullptr);
    // The ring's radius and the tube add up to 0.4 + 0.1 = 0.5, so the torus is 1.0 across. Along
    // y there is just the tube's thickness, 2 × 0.1 = 0.2.
    EXPECT_NEAR(torus->bounds().size().x, 1.0f, 1e-3f);
    EXPECT_NEAR(torus->bounds().size().y, 0.2f, 1e-3f);
    // The good content is dropped before the failing loads below use the store; the torus pointer
    // is not used after this.
    store.Clear();

    // Shapes are built as the file is read: the template, loaded with the assets, fails first.
    const struct {
        // Fields left out take their defaults: the torus case gives the tube alone, and 0.9 is
        // compared with a radius of 0.5.
        json shape;
        // A value out of range is reported for "Flag", while a field or type that is not known is
        // reported for "Flag (MeshFilter)".
        const char* object;
        const char* field;
        const char* problem;
    } cases[] = {
        {{{"type", "TorusShape"}, {"tube", 0.9}},
         "Flag",
         "shape.tube",
         "0.9 is more than the radius (0.5)"},
        {{{"type", "CylinderShape"}, {"segments", 1}},
         "Flag",
         "shape.segments",
         "1 is not from 3 to 256"},
        {{{"type", "RoundedBoxShape"}, {"size", {1, -1, 1}}},
         "Flag",
         "shape.size",
         "-1 is not a number above 0"},
        {{{"type", "ConeShape"}, {"tip", 1}}, "Flag (MeshFilter)", "shape.tip", "no such field"},
        {{{"type", "Teapot"}}, "Flag (MeshFilter)", "shape", "unknown type \"Teapot\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        content.filter = {{"type", "MeshFilter"}, {"shape", c.shape}};
        WriteContent(content);
        ExpectLoadFault("templates/Flag.template.json", c.object, c.field, c.problem);
    }
    // The fault here is the pair, not the value of either key, and it is reported on "shape".
    content.filter = {
        {"type", "MeshFilter"}, {"primitive", "Cube"}, {"shape", {{"type", "ArrowShape"}}}};
    WriteContent(content);
    ExpectLoadFault("templates/Flag.template.json", "Flag", "shape",
                    "a MeshFilter draws a primitive or a shape, not both");
}

} // namespace
} // namespace engine::test
