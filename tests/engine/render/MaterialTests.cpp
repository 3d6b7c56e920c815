/*
 * Covers how renderers share or copy their materials, how property blocks override values, and how
 * materials and textures are read from asset files and copied. The fixture lets two renderers use
 * one material, so a change that leaks from one renderer to the other shows up. The file tests
 * write JSON into a scratch folder, load it through an AssetStore and look the result up by its
 * path below the root.
 */
#include "engine/assets/AssetCopy.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Exception.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine::test {
namespace {

// The first renderer has two slots, shared and second; the other has one slot that points at the
// same shared material.
class RendererMaterials : public WorldTest {
protected:
    // The constructor argument is the shader, not the name, so SetUp gives the name separately.
    Material shared{"Rim"};
    Material second{"Lit"};
    MeshRenderer& first = world.Create<MeshRenderer>("Hole");
    MeshRenderer& other = world.Create<MeshRenderer>("Other");
    void SetUp() override {
        shared.SetName("HoleRim");
        shared.SetColor(Color::Red());
        first.SetSharedMaterials({&shared, &second});
        other.SetSharedMaterial(&shared);
    }
};

TEST_F(RendererMaterials, TheOwnCopyIsMadeOnceAndLeavesTheSharedMaterialAndOtherRenderersAlone) {
    // The first call clones the material in slot 0 and puts the clone into the slot. Later calls
    // return that same clone, so a caller may ask again before each change without piling up
    // copies.
    Material* own = first.material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &shared);
    EXPECT_EQ(own->name(), "HoleRim (Instance)");
    EXPECT_EQ(own->shader(), "Rim");
    EXPECT_EQ(own->color(), Color::Red());
    EXPECT_EQ(first.material(), own) << "made once";
    EXPECT_EQ(first.sharedMaterial(), own) << "the copy takes the slot";

    own->SetColor(Color::Green());
    EXPECT_EQ(shared.color(), Color::Red());
    EXPECT_EQ(other.MaterialAt(0), &shared);
    EXPECT_EQ(first.MaterialAt(1), &second) << "other slots stay shared until materials() asks";
    // Asking for all materials copies the slots that are still shared. Slot 0 already has its own
    // copy and keeps it, so pointers taken earlier stay in use.
    const auto all = first.materials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], own);
    EXPECT_NE(all[1], &second);
}

TEST_F(RendererMaterials, ASlotsBlockOverridesTheRenderersBlockAndEmptyBlocksRemoveOverrides) {
    MaterialPropertyBlock block;
    block.SetColor("_EmissionFeedbackColor", Color::Green());
    block.SetFloat("_FeedbackIntensity", 0.5f);
    first.SetPropertyBlock(block);
    MaterialPropertyBlock slot;
    slot.SetFloat("_FeedbackIntensity", 1);
    first.SetPropertyBlock(slot, 1);

    MaterialPropertyBlock read;
    // Slot 0 has no block of its own and therefore answers with the renderer's.
    first.GetPropertyBlock(read, 0);
    EXPECT_FLOAT_EQ(read.GetFloat("_FeedbackIntensity"), 0.5f);
    EXPECT_EQ(read.GetColor("_EmissionFeedbackColor"), Color::Green());
    // The block still holds slot 0's values at this point. The missing colour shows that the call
    // replaces them, and that a slot's block hides the renderer's block as a whole instead of
    // being merged with it.
    first.GetPropertyBlock(read, 1);
    EXPECT_FLOAT_EQ(read.GetFloat("_FeedbackIntensity"), 1);
    EXPECT_FALSE(read.HasColor("_EmissionFeedbackColor"));
    EXPECT_FALSE(shared.HasProperty("_FeedbackIntensity")) << "blocks never touch the material";
    EXPECT_TRUE(first.HasPropertyBlock());
    EXPECT_FALSE(other.HasPropertyBlock());

    block.SetFloat("_FeedbackIntensity", 9);
    first.GetPropertyBlock(read, 0);
    EXPECT_FLOAT_EQ(read.GetFloat("_FeedbackIntensity"), 0.5f) << "the renderer keeps a copy";

    // An empty block removes the override at its own level, so the slot and the renderer each need
    // one before nothing is left.
    first.SetPropertyBlock(MaterialPropertyBlock{}, 1);
    first.SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(first.HasPropertyBlock());
    EXPECT_EQ(first.BlockAt(0), nullptr);
    // The renderer has slots 0 and 1, so 2 is the first index past the end.
    EXPECT_THROW(first.SetPropertyBlock(slot, 2), ArgumentOutOfRangeException);
    EXPECT_THROW(first.GetPropertyBlock(read, -1), ArgumentOutOfRangeException);
}

TEST(Materials, HoldTypedValuesByNameOrIdAndKeywords) {
    Material material;
    EXPECT_EQ(material.color(), Color::White()) << "no colour reads white";
    // One value is set by name and read by id, the other the opposite way round: both forms reach
    // the same entry.
    material.SetFloat("_HoleRadius", 1.5f);
    material.SetVector(Shader::PropertyToID("_HolePosition"), {1, 0, 2, 0});
    EXPECT_FLOAT_EQ(material.GetFloat(Shader::PropertyToID("_HoleRadius")), 1.5f);
    EXPECT_EQ(material.GetVector("_HolePosition"), Vector4(1, 0, 2, 0));
    EXPECT_FLOAT_EQ(material.GetFloat("_HolePosition"), 0) << "a vector is not a float";
    EXPECT_EQ(Shader::PropertyToID("_HoleRadius"), Shader::PropertyToID("_HoleRadius"));
    EXPECT_NE(Shader::PropertyToID("_HoleRadius"), Shader::PropertyToID("_HolePosition"));

    material.EnableKeyword("_EMISSION");
    // Enabling a keyword twice keeps one entry, so a single disable turns it off.
    material.EnableKeyword("_EMISSION");
    EXPECT_EQ(material.shaderKeywords().size(), 1u);
    EXPECT_TRUE(material.IsKeywordEnabled("_EMISSION"));
    material.DisableKeyword("_EMISSION");
    EXPECT_FALSE(material.IsKeywordEnabled("_EMISSION"));

    Texture2D texture(2, 2);
    material.SetMainTexture(&texture);
    EXPECT_EQ(material.mainTexture(), &texture);
    // A clone copies the values but points at the same texture object.
    auto copy = material.Clone();
    EXPECT_EQ(copy->mainTexture(), &texture);
    EXPECT_FLOAT_EQ(copy->GetFloat("_HoleRadius"), 1.5f);
}

TEST_F(WorldTest, ShaderGlobalsBelongToTheRun) {
    Shader::SetGlobalVector("_HolePosition", {1, 2, 3, 0});
    Shader::SetGlobalFloat("_HoleRadius", 2.5f);
    EXPECT_EQ(Shader::GetGlobalVector("_HolePosition"), Vector4(1, 2, 3, 0));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_HoleRadius"), 2.5f);
    // A global that was not set reads as 0 and does not throw.
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_Unset"), 0);
}

TEST_F(WorldTest, MaterialFilesListTheirShaderColourAndValues) {
    const auto root = ScratchDir() / "assets";
    std::filesystem::create_directories(root / "materials");
    // The material refers to its texture by a path below the root. Both files are on disk before
    // LoadAll runs, so the reference can be resolved.
    std::ofstream(root / "materials/Ground.asset.json")
        << R"({"type": "Material", "shader": "Ground",
        "color": "#336633", "floats": [{"name": "_HoleRadius", "value": 1.5}],
        "colors": [{"name": "_EmissionFeedbackColor", "value": [0, 1, 0]}],
        "vectors": [{"name": "_HolePosition", "value": [2, 0, 0, 0]}], "keywords": ["_OPENING"],
        "mainTexture": "textures/Grass.asset.json"})";
    std::filesystem::create_directories(root / "textures");
    std::ofstream(root / "textures/Grass.asset.json")
        << R"({"type": "Texture2D", "width": 2, "height": 1, "color": [0, 1, 0]})";
    AssetStore store;
    store.LoadAll(root);
    auto* material = dynamic_cast<Material*>(store.FindByPath("materials/Ground.asset.json"));
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shader(), "Ground");
    // Hex 66 is 102, and 102 / 255 = 0.4.
    EXPECT_NEAR(material->color().g, 0.4f, 1e-6f);
    EXPECT_FLOAT_EQ(material->GetFloat("_HoleRadius"), 1.5f);
    EXPECT_EQ(material->GetColor("_EmissionFeedbackColor"), Color::Green());
    EXPECT_EQ(material->GetVector("_HolePosition"), Vector4(2, 0, 0, 0));
    EXPECT_TRUE(material->IsKeywordEnabled("_OPENING"));
    ASSERT_NE(material->mainTexture(), nullptr);
    EXPECT_EQ(material->mainTexture()->width(), 2);
    // The last pixel of the 2 × 1 texture shows that the single colour reaches beyond the first
    // one. Three channels without an alpha give an opaque 255.
    EXPECT_EQ(material->mainTexture()->GetPixel(1, 0), (Color32{0, 255, 0, 255}));
}

TEST(Materials, SettingTheMainTextureOverridesTheAuthoredOneAndNothingClearsIt) {
    Material material("Unlit");
    Texture2D authored(1, 1), other(1, 1);
    // The authored slot is what a file fills; a copy through the file format keeps what is set now.
    material.SetMainTexture(&authored);
    auto copy = CopyAsset(material);
    EXPECT_EQ(copy->mainTexture(), &authored);
    copy->SetMainTexture(&other);
    EXPECT_EQ(copy->mainTexture(), &other);
    copy->SetMainTexture(nullptr);
    EXPECT_EQ(copy->mainTexture(), nullptr) << "cleared, not back to the authored texture";
    // The cleared state has to survive the file format too, where the authored texture could
    // otherwise come back.
    EXPECT_EQ(CopyAsset(*copy)->mainTexture(), nullptr);

    EXPECT_EQ(material.mainTextureScale(), Vector2(1, 1));
    material.SetMainTextureScale({2, 3});
    material.SetMainTextureOffset({0.5f, 0});
    // Scale and offset share one vector, scale in x and y and offset in z and w, so setting either
    // must leave the other half as it was.
    EXPECT_EQ(material.GetVector("_MainTex_ST"), Vector4(2, 3, 0.5f, 0));
    EXPECT_EQ(material.mainTextureOffset(), Vector2(0.5f, 0));
}

TEST_F(WorldTest, TexturesListTheirPixelsBottomRowFirstAndWrongCountsAreNamed) {
    const auto root = ScratchDir() / "assets";
    std::filesystem::create_directories(root / "textures");
    // Entries run left to right from the bottom row, at index y * width + x: the third entry,
    // index 2, is therefore pixel (0, 1). Hex strings and number lists may be mixed.
    std::ofstream(root / "textures/Checker.asset.json")
        << R"({"type": "Texture2D", "width": 2, "height": 2,
        "pixels": ["#FF0000", "#00FF00", "#0000FF", [1, 1, 1, 0.5]]})";
    AssetStore store;
    store.LoadAll(root);
    auto* checker = dynamic_cast<Texture2D*>(store.FindByPath("textures/Checker.asset.json"));
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->GetPixel(0, 0), (Color32{255, 0, 0, 255})) << "bottom left first";
    EXPECT_EQ(checker->GetPixel(1, 0), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(checker->GetPixel(0, 1), (Color32{0, 0, 255, 255}));
    // An alpha of 0.5 is 127.5 of 255 and is rounded up to 128.
    EXPECT_EQ(checker->GetPixel(1, 1), (Color32{255, 255, 255, 128}));
    auto copy = CopyAsset(*checker);
    EXPECT_EQ(copy->pixels(), checker->pixels()) << "written pixel by pixel";

    const Color32 three[3] = {};
    // Three colours cannot fill 2 × 2 = 4 pixels, and the call throws instead of filling a part.
    EXPECT_THROW(checker->SetPixels(three), ArgumentException);
    // Opening the file again truncates it, so the second store finds one pixel where four are
    // needed.
    std::ofstream(root / "textures/Checker.asset.json")
        << R"({"type": "Texture2D", "width": 2, "height": 2,
        "pixels": ["#FF0000"]})";
    AssetStore broken;
    // The exception is caught by hand because its file, object, field and problem are compared one
    // by one. FAIL leaves the test if the load goes through.
    try {
        broken.LoadAll(root);
        FAIL() << "a wrong pixel count must not load";
    } catch (const AssetException& error) {
        EXPECT_NE(error.file().find("Checker.asset.json"), std::string::npos) << error.file();
        EXPECT_EQ(error.objectName(), "Checker");
        EXPECT_EQ(error.field(), "pixels");
        EXPECT_EQ(error.problem(), "a 2 × 2 texture needs 4 pixels, not 1");
    }
}

} // namespace
} // namespace engine::test
