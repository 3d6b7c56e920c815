/*
 * Checks where each operation of a material slot writes. Setters go to the property block of one
 * slot on one renderer, the shared keyword goes to the material that all its users see, and
 * SetKeyword and CreateInstance give the slot a material copy of its own. A second renderer with
 * the same materials and the untouched first slot serve to show that nothing spills over.
 */
#include "engine/core/Exception.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/feedback/MaterialSlot.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Material;
using engine::MaterialPropertyBlock;
using engine::MeshRenderer;
using engine::Vector4;
using game::MaterialSlot;

// A renderer of two slots sharing their first material with another renderer; the slot under
// test is the second one.
class MaterialSlotTest : public engine::test::WorldTest {
protected:
    Material body{"Lit"};
    Material rim{"Rim"};
    MeshRenderer& renderer = world.Create<MeshRenderer>("Hole");
    MeshRenderer& other = world.Create<MeshRenderer>("OtherHole");
    MaterialSlot<MeshRenderer> slot;

    void SetUp() override {
        // The copy's name is built from this one, which the CreateInstance test checks.
        rim.SetName("HoleRim");
        // Blue is used for no block value in these tests, so reading it back from the rim proves
        // that the shared material was left alone.
        rim.SetColor("_EmissionFeedbackColor", Color::Blue());
        renderer.SetSharedMaterials({&body, &rim});
        other.SetSharedMaterials({&body, &rim});
        slot.Renderer = &renderer;
        slot.SlotIndex = 1;
    }
    // Reads a block straight from the renderer, without the slot under test, and returns it by
    // value.
    MaterialPropertyBlock BlockOf(int index) const {
        MaterialPropertyBlock block;
        renderer.GetPropertyBlock(block, index);
        return block;
    }
};

TEST_F(MaterialSlotTest, SettersWriteOnlyTheSlotsBlockAndGettersReadItBack) {
    engine::Texture2D texture;
    slot.SetColor(Color::Green(), "_EmissionFeedbackColor");
    slot.SetFloat(0.75f, "_FeedbackIntensity");
    slot.SetVector({1, 2, 3, 4}, "_Offset");
    slot.SetTexture(&texture, "_MainTex");

    EXPECT_EQ(slot.GetColor("_EmissionFeedbackColor"), Color::Green());
    EXPECT_FLOAT_EQ(slot.GetFloat("_FeedbackIntensity"), 0.75f);
    EXPECT_EQ(slot.GetVector("_Offset"), Vector4(1, 2, 3, 4));
    // Read through the renderer's block, which also shows that the slot wrote to index 1.
    EXPECT_EQ(BlockOf(1).GetTexture("_MainTex"), &texture);
    // A getter does not fall back on the material: it reads the block alone, and a name missing
    // there gives 0.
    EXPECT_FLOAT_EQ(slot.GetFloat("_Unset"), 0) << "what the block lacks reads as zero";

    EXPECT_EQ(rim.GetColor("_EmissionFeedbackColor"), Color::Blue()) << "shared material kept";
    EXPECT_FALSE(rim.HasProperty("_FeedbackIntensity"));
    EXPECT_EQ(renderer.MaterialAt(1), &rim) << "no copy of the material was made";
    EXPECT_TRUE(BlockOf(0).isEmpty()) << "the other slot has no block";
    EXPECT_FALSE(other.HasPropertyBlock()) << "nor has the other renderer";
}

TEST_F(MaterialSlotTest, SetAlphaStartsFromTheDefaultColourOnlyWhenTheBlockHasNone) {
    const Color defaultColor{0.2f, 0.4f, 0.6f, 1};
    slot.SetAlpha(0.5f, defaultColor, "_Color");
    // The block has no `_Color` yet, so red, green and blue come from the default and only the
    // alpha from the call.
    EXPECT_EQ(slot.GetColor("_Color"), Color(0.2f, 0.4f, 0.6f, 0.5f));

    slot.SetColor(Color::Red(), "_Color");
    // Now the block holds red, so the default is ignored and the result is red with an alpha of
    // 0.25.
    slot.SetAlpha(0.25f, defaultColor, "_Color");
    EXPECT_EQ(slot.GetColor("_Color"), Color(1, 0, 0, 0.25f)) << "only the alpha changes";
}

TEST_F(MaterialSlotTest, AChangeKeepsWhatTheSlotsBlockHeldAndAFreshBlockIsACopy) {
    slot.SetFloat(1, "_FeedbackIntensity");
    slot.SetColor(Color::Green(), "_EmissionFeedbackColor");
    // A setter has to read the slot's block, change one value and write it back. Starting from an
    // empty block would drop the intensity set just before.
    EXPECT_FLOAT_EQ(slot.GetFloat("_FeedbackIntensity"), 1) << "the second write kept the first";

    MaterialPropertyBlock fresh = slot.GetPropertyBlock();
    // Changing the returned block has no effect on the renderer, so a caller who wants the change
    // to show has to set it there.
    fresh.SetFloat("_FeedbackIntensity", 9);
    EXPECT_FLOAT_EQ(slot.GetFloat("_FeedbackIntensity"), 1);
}

TEST_F(MaterialSlotTest, KeywordsGoToTheSharedMaterialOrToTheRenderersOwnCopy) {
    // Changes the rim material itself, so every renderer using it is affected, the other one
    // included.
    slot.SetSharedKeyword(true, "RIM_GLOW");
    EXPECT_TRUE(rim.IsKeywordEnabled("RIM_GLOW"));
    EXPECT_TRUE(other.MaterialAt(1)->IsKeywordEnabled("RIM_GLOW")) << "shared means shared";

    // The first call puts a copy of the rim into the slot and changes only that. From here on the
    // renderer no longer follows changes to the shared rim.
    slot.SetKeyword(false, "RIM_GLOW");
    Material* own = renderer.MaterialAt(1);
    ASSERT_NE(own, &rim);
    EXPECT_FALSE(own->IsKeywordEnabled("RIM_GLOW"));
    EXPECT_TRUE(rim.IsKeywordEnabled("RIM_GLOW")) << "the own copy changed, not the shared one";
    EXPECT_EQ(renderer.MaterialAt(0), &body) << "only the slot got a copy";

    // A second call finds the copy already in place and keeps it, unlike CreateInstance, which
    // makes a new one at each call.
    slot.SetKeyword(true, "RIM_PULSE");
    EXPECT_EQ(renderer.MaterialAt(1), own) << "the copy is made once";
    EXPECT_TRUE(own->IsKeywordEnabled("RIM_PULSE"));
}

TEST_F(MaterialSlotTest, CreateInstancePutsANewCopyIntoTheSlotEveryTime) {
    Material* first = slot.CreateInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, &rim);
    EXPECT_EQ(first->name(), "HoleRim (Instance)");
    EXPECT_EQ(first->GetColor("_EmissionFeedbackColor"), Color::Blue());
    EXPECT_EQ(renderer.sharedMaterials()[1], first) << "the copy took the slot";
    EXPECT_EQ(other.MaterialAt(1), &rim);

    // Set on the first copy only, so finding 0.5 in the second proves that it was copied from the
    // slot's current material and not from the original rim.
    first->SetFloat("_FeedbackIntensity", 0.5f);
    Material* second = slot.CreateInstance();
    EXPECT_NE(second, first);
    EXPECT_FLOAT_EQ(second->GetFloat("_FeedbackIntensity"), 0.5f) << "copied from what it drew";
    EXPECT_EQ(renderer.sharedMaterials()[1], second);
}

TEST_F(MaterialSlotTest, ASlotThatIsNotThereOrNoRendererIsAClearError) {
    // The renderer has two slots, 0 and 1, so 2 is the first index out of range. Getters check it
    // as well as setters, so a wrong index is not mistaken for an unset value of zero.
    slot.SlotIndex = 2;
    EXPECT_THROW(slot.SetFloat(1, "_FeedbackIntensity"), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(slot.GetColor("_Color"), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(slot.SetSharedKeyword(true, "RIM_GLOW"), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(slot.SetKeyword(true, "RIM_GLOW"), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(slot.CreateInstance(), engine::ArgumentOutOfRangeException);

    // A slot without a renderer fails with a different exception from a wrong index, so the two
    // mistakes can be told apart.
    MaterialSlot<MeshRenderer> empty;
    EXPECT_THROW(empty.SetFloat(1, "_FeedbackIntensity"), engine::NullReferenceException);
}

} // namespace
