/*
 * Checks how text is measured and placed with the default font, and how a font file that cannot be
 * used gives way to the built-in font. Measuring and layout have to agree: the expected positions
 * in a box are worked out from LineWidth and the text size, then compared with what LayOut
 * returns. The default font is shared by the whole process, and its file can no longer be chosen
 * once it exists.
 */
#include "engine/core/Exception.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Font.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace engine {
namespace {

TEST(Font, MeasureTextGrowsWithTheTextAndTheSize) {
    ASSERT_FALSE(Font::Default().IsBuiltIn()) << "DejaVu Sans is not installed (fonts-dejavu-core)";
    EXPECT_EQ(MeasureText("", 36), Vector2(0, 0));
    const Vector2 short36 = MeasureText("Load", 36), long36 = MeasureText("Load next", 36);
    EXPECT_GT(short36.x, 0);
    EXPECT_GT(long36.x, short36.x);
    EXPECT_EQ(long36.y, short36.y) << "one line either way";
    EXPECT_EQ(short36.y, LineHeight(36));

    // Sizes drawn from different bakes still scale in step with the size.
    for (float size : {14.0f, 18.0f, 30.0f, 36.0f, 60.0f, 100.0f}) {
        const Vector2 measured = MeasureText("Load next", size);
        // Widths are compared per unit of size with 6% of slack, while the height gets none and
        // must equal the size.
        EXPECT_NEAR(measured.x / size, long36.x / 36, 0.06f * long36.x / 36) << size;
        EXPECT_EQ(measured.y, size);
    }
    EXPECT_GT(MeasureText("Load next", 48).x, long36.x);
}

TEST(Font, LinesStackAndTheWidestLineSetsTheWidth) {
    const Vector2 two = MeasureText("Reload\nLoad next", 36);
    EXPECT_EQ(two.x, MeasureText("Load next", 36).x);
    EXPECT_EQ(two.y, 2 * LineHeight(36));
    EXPECT_EQ(MeasureText("a\n", 20).y, 40) << "a trailing line break starts an empty line";
}

TEST(Font, LinesArePlacedInTheBoxByTheAnchor) {
    const Font& font = Font::Default();
    const Rect box{100, 200, 400, 100};
    const float width = font.LineWidth("Complete", 36);
    struct Case {
        TextAnchor anchor;
        Vector2 expected;
    };
    // The box leaves 400 - width free across: half of it goes before a centred line, all of it
    // before a right-aligned one, which so starts at 500 - width. Down the box 100 - 36 = 64 is
    // free, giving 232 for the middle and 264 for the bottom. Fractions are floored to whole
    // positions.
    const Case cases[] = {
        {TextAnchor::UpperLeft, {100, 200}},
        {TextAnchor::MiddleCenter,
         {std::floor(100 + (400 - width) / 2), std::floor(200 + (100 - 36) / 2.0f)}},
        {TextAnchor::LowerRight, {std::floor(500 - width), 264}},
        {TextAnchor::UpperRight, {std::floor(500 - width), 200}},
        {TextAnchor::MiddleLeft, {100, 232}},
    };
    // Reused by each call; a size of one every time shows that LayOut replaces the earlier lines
    // instead of adding to them.
    std::vector<Font::PlacedLine> lines;
    for (const Case& c : cases) {
        font.LayOut(box, "Complete", 36, c.anchor, lines);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].position, c.expected) << int(c.anchor);
    }

    // Each line is aligned on its own; the block is centred as a whole.
    font.LayOut(box, "Reload\nLoad next", 36, TextAnchor::MiddleCenter, lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].offset, 0u);
    EXPECT_EQ(lines[0].length, 6u);
    // The line break at index 6 belongs to neither line, so the second one starts at 7.
    EXPECT_EQ(lines[1].offset, 7u);
    // Two lines of 36 take 72 of the box's 100. Half of the remaining 28 goes above, so the first
    // line is at 214 and the second 36 below it.
    EXPECT_EQ(lines[0].position.y, 214);
    EXPECT_EQ(lines[1].position.y, 250);
    EXPECT_GT(lines[0].position.x, lines[1].position.x) << "the shorter line sits further right";
}

TEST(Font, AnUnusableFileFallsBackToTheBuiltInFontWithAWarningNamingIt) {
    const auto dir = test::ScratchDir();
    const auto notAFont = dir / "notes.ttf";
    // The temporary stream closes at the end of the statement, so the words are on disk before a
    // Font opens the file.
    std::ofstream(notAFont) << "just some words, not glyphs";
    struct Case {
        std::filesystem::path file;
        std::string problem;
    };
    const Case cases[] = {{dir / "missing.ttf", "is missing"},
                          {notAFont, "is not a TrueType font"}};
    for (const Case& c : cases) {
        LogCapture log;
        Font font(c.file);
        EXPECT_TRUE(font.IsBuiltIn());
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].type, LogType::Warning);
        EXPECT_NE(log.entries()[0].message.find("\"" + c.file.string() + "\" " + c.problem),
                  std::string::npos)
            << log.entries()[0].message;
        EXPECT_GT(font.MeasureText("Reload", 36).x, font.MeasureText("Re", 36).x)
            << "text still measures";
    }
}

TEST(Font, TheDefaultFileIsFixedOnceTheDefaultFontExists) {
    // Creates the default font if no earlier test has done so, which keeps this test independent
    // of the order.
    Font::Default();
    EXPECT_THROW(Font::SetDefaultFile("/elsewhere/font.ttf"), InvalidOperationException);
    EXPECT_EQ(Font::DefaultFile(), Font::kSystemFile);
}

} // namespace
} // namespace engine
