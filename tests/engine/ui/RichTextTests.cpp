/*
 * Checks that colour tags cut a text into coloured runs and that the other tags are either dropped
 * or kept as plain text. A table pairs each marked-up text with its plain text and runs; the
 * closing checks cover texts that need no rich drawing, for which Parse returns false.
 */
#include "engine/math/Color.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RichText, ColourTagsSplitTheTextIntoRunsAndOtherTagsStayOrGo) {
    const Color base{0.5f, 0.5f, 0.5f, 1}, red{1, 0, 0, 1}, yellow{1, 0.92f, 0.016f, 1},
        teal = ParseHexColor("#008080");
    struct Run {
        std::string text;
        Color colour;
    };
    struct Case {
        std::string text;
        std::string plain;
        std::vector<Run> runs;
    };
    // A closing tag goes back to the enclosing colour: d is teal again after the red c. Known tags
    // without a colour (b, i, size) vanish, as does a stray </color>, while unknown tags and
    // unknown colours stay as text.
    const Case cases[] = {
        {"<color=red>[12:00 E] \"boom\"</color>",
         "[12:00 E] \"boom\"",
         {{"[12:00 E] \"boom\"", red}}},
        {"<b><color=yellow>Manager</color></b>: loaded",
         "Manager: loaded",
         {{"Manager", yellow}, {": loaded", base}}},
        {"a<color=#008080>b<color=red>c</color>d</color>e",
         "abcde",
         {{"a", base}, {"b", teal}, {"c", red}, {"d", teal}, {"e", base}}},
        {"<i>x</i> <size=40>y</size>", "x y", {{"x y", base}}},
        {"1 < 2 <tag> </color> <color=nonsense>",
         "1 < 2 <tag>  <color=nonsense>",
         {{"1 < 2 <tag>  <color=nonsense>", base}}},
        {"line one\n<color=red>two</color>", "line one\ntwo", {{"line one\n", base}, {"two", red}}},
    };
    // One object serves all cases, so each Parse must replace the text and runs of the one before.
    RichText rich;
    for (const Case& c : cases) {
        ASSERT_TRUE(rich.Parse(c.text, base)) << c.text;
        EXPECT_EQ(rich.plain(), c.plain) << c.text;
        ASSERT_EQ(rich.runs().size(), c.runs.size()) << c.text;
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            const auto& run = rich.runs()[i];
            // Offsets count in the plain text, without tags: ": loaded" is at offset 7, length 8,
            // right after "Manager".
            EXPECT_EQ(rich.plain().substr(run.offset, run.length), c.runs[i].text) << c.text;
            EXPECT_EQ(run.color, c.runs[i].colour) << c.text << " run " << i;
        }
    }
    EXPECT_FALSE(rich.Parse("no markup here", base));
    EXPECT_FALSE(rich.Parse("a <b", base)) << "an unclosed tag is text";
    EXPECT_FALSE(rich.Parse("x <unknown> y", base)) << "only unknown tags: drawn as it is";
}

} // namespace
} // namespace engine
