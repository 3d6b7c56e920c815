/*
 * Checks how text becomes quads over a distance field atlas: glyph size and line layout, the
 * texels a quad samples, the outline value handed to the shader, and the fallback for an
 * unreadable font file. The first three tests set properties on a TextMesh in the world and then
 * read back its mesh or material. The last one builds a DistanceFieldFont directly from a scratch
 * file.
 */
#include "engine/core/LogCapture.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/DistanceFieldFont.h"
#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace engine::test {
namespace {

// The atlas's alpha at a texture coordinate: the distance to the nearest outline, 0.5 on it.
int AlphaAt(Texture2D& atlas, Vector2 uv) {
    // Truncation picks the texel, and the clamp handles a coordinate of 1, which would index one
    // past the end: in an atlas 256 wide, 1 gives 256 and is brought back to 255. Coordinates
    // below 0 are not clamped.
    return atlas
        .GetPixel(std::min(int(uv.x * float(atlas.width())), atlas.width() - 1),
                  std::min(int(uv.y * float(atlas.height())), atlas.height() - 1))
        .a;
}

TEST_F(WorldTest, ACapitalIsSevenTenthsOfTheCharacterSizeHighAndLinesStackDownwards) {
    // The measurements need real outlines, so the test stops here when the font has fallen back to
    // its built-in glyphs.
    ASSERT_FALSE(Font::Default().IsBuiltIn()) << "DejaVu Sans is not installed (fonts-dejavu-core)";
    auto& label = world.Create<TextMesh>("Label");
    const float capHeight = DistanceFieldFont::Default().capHeight();
    for (float size : {1.0f, 2.5f}) {
        label.SetCharacterSize(size);
        label.SetText("H");
        // The glyph's quad is the capital plus the field's reach above and below it.
        const float perPixel = 0.7f * size / capHeight;
        // With the margin removed, capHeight pixels remain, so at size 2.5 the ink should be 0.7 *
        // 2.5 = 1.75 units high.
        const float ink =
            label.DrawnMesh()->bounds().size().y - 2 * float(DistanceFieldFont::kSpread) * perPixel;
        EXPECT_NEAR(ink, 0.7f * size, 1.5f * perPixel) << "character size " << size;
    }
    label.SetCharacterSize(1);
    label.SetText("H");
    const float one = label.DrawnMesh()->bounds().size().y;
    label.SetText("H\nH");
    const Bounds two = label.DrawnMesh()->bounds();
    // Both heights include the same margins, so their difference is the line spacing, which must
    // exceed the 0.7 height of a capital.
    EXPECT_GT(two.size().y, one + 0.7f) << "a second line below the first";
    EXPECT_NEAR(two.center.y, 0, 1e-4f) << "the middle anchor takes both lines";
    label.SetText("HH");
    EXPECT_GT(label.DrawnMesh()->bounds().size().x, 1.2f);
}

TEST_F(WorldTest, GlyphsSampleTheDistanceFieldInsideTheirStrokesAndNothingAroundThem) {
    auto& label = world.Create<TextMesh>("Label");
    label.SetText("I");
    const Mesh* mesh = label.DrawnMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->uv().size(), 4u);
    Texture2D& atlas = *label.MaterialAt(0)->mainTexture();
    EXPECT_EQ(&atlas, &DistanceFieldFont::Default().atlas());
    // Corners 0 and 2 are opposite, so their average is the middle of the quad.
    const Vector2 low = mesh->uv()[0], high = mesh->uv()[2];
    EXPECT_GT(AlphaAt(atlas, (low + high) * 0.5f), 150) << "the middle of the I's stem";
    EXPECT_LT(AlphaAt(atlas, low), 20) << "the quad's corner is beyond the outline";
    // A thin band between the two: the edge the shader smooths.
    int between = 0;
    // Steps of a quarter texel along the middle row, so one edge texel can be counted several
    // times.
    for (float x = low.x; x < high.x; x += 0.25f / float(atlas.width())) {
        const int alpha = AlphaAt(atlas, {x, (low.y + high.y) * 0.5f});
        between += alpha > 60 && alpha < 196;
    }
    EXPECT_GT(between, 2);
}

TEST_F(WorldTest, TheOutlineReachesTheTextShaderAsAStepOfTheFieldWithinItsReach) {
    auto& label = world.Create<TextMesh>("Gate");
    // The reference is taken once, so the checks below also need the setters to change this
    // material and not swap in another.
    const Material& material = *label.MaterialAt(0);
    EXPECT_EQ(material.shader(), "Text");
    EXPECT_FLOAT_EQ(material.GetFloat("_OutlineWidth"), 0) << "no outline unless asked for";
    label.SetOutlineWidth(0.05f);
    const float thin = material.GetFloat("_OutlineWidth");
    label.SetOutlineWidth(0.1f);
    EXPECT_NEAR(material.GetFloat("_OutlineWidth"), 2 * thin, 1e-5f);
    EXPECT_GT(thin, 0);
    label.SetOutlineWidth(5);
    EXPECT_FLOAT_EQ(material.GetFloat("_OutlineWidth"), 0.45f) << "short of the field's end";
    label.SetOutlineColor(Color::Blue());
    EXPECT_EQ(material.GetColor("_OutlineColor"), Color::Blue());
}

TEST(DistanceFieldFontFallback, AFontFileThatIsNoFontIsNamedAndTheBuiltInGlyphsAreFilledBlocks) {
    const auto file = ScratchDir() / "broken.ttf";
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the font reads the file.
    std::ofstream(file) << "not a font";
    LogCapture log;
    DistanceFieldFont font(file);
    EXPECT_TRUE(font.IsBuiltIn());
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_THAT(log.entries()[0].message, ::testing::HasSubstr(file.string()));
    std::vector<DistanceFieldFont::Quad> quads;
    const float advance = font.AppendLine("H", 0, quads);
    ASSERT_FALSE(quads.empty());
    EXPECT_GT(advance, 0);
    float top = 0, bottom = 1e9f;
    for (const auto& quad : quads) {
        top = std::max(top, quad.max.y);
        bottom = std::min(bottom, quad.min.y);
        // uvMin is a corner of the quad, where the outline glyph above had to stay under 20. A
        // built-in block has no such falloff.
        EXPECT_EQ(AlphaAt(font.atlas(), quad.uvMin), 255) << "drawn as filled";
    }
    EXPECT_FLOAT_EQ(top - bottom, font.capHeight()) << "a capital from the baseline up";
    EXPECT_FLOAT_EQ(bottom, 0);
}

} // namespace
} // namespace engine::test
