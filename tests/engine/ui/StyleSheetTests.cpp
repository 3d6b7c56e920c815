/*
 * Checks the style sheet parser and the way its rules are applied to elements. The parser tests
 * look at the selectors and declarations of a good sheet, then run a table of faulty ones, each
 * with its exact message and line. The last test builds a small tree in a Panel and lays it out,
 * because the outcome of competing rules can be read from resolvedStyle only after a layout pass.
 */
#include "engine/core/Exception.h"
#include "engine/ui/Panel.h"
#include "engine/ui/StyleSheet.h"
#include "engine/ui/VisualElement.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

TEST(StyleSheet, ParsesSelectorsAndDeclarations) {
    StyleSheet sheet = StyleSheet::Parse(R"(
        /* panel */
        .hidden { display: none; }
        #Tabs, .row { flex-direction: row; padding: 1px 2 3px 4; margin: 5px }
        .a.b { color: #f00; background-color: #00ff0080; font-size: 12px; width: auto; height: 30 }
    )",
                                         "panel.uss");
    // Selectors joined by a comma share one rule, so three blocks give three rules.
    ASSERT_EQ(sheet.rules().size(), 3u);
    const StyleRule& row = sheet.rules()[1];
    ASSERT_EQ(row.selectors.size(), 2u);
    EXPECT_EQ(row.selectors[0].name, "Tabs");
    EXPECT_EQ(row.selectors[1].classes, std::vector<std::string>{"row"});
    EXPECT_EQ(row.line, 4);
    EXPECT_EQ(row.declarations.flexDirection, FlexDirection::Row);
    // Four values go clockwise from the top: top, right, bottom, left. The px unit may be left
    // out.
    EXPECT_EQ(row.declarations.paddingTop, 1.0f);
    EXPECT_EQ(row.declarations.paddingRight, 2.0f);
    EXPECT_EQ(row.declarations.paddingBottom, 3.0f);
    EXPECT_EQ(row.declarations.paddingLeft, 4.0f);
    EXPECT_EQ(row.declarations.marginLeft, 5.0f);
    const Style& ab = sheet.rules()[2].declarations;
    EXPECT_EQ(ab.color, (Color{1, 0, 0, 1}));
    ASSERT_TRUE(ab.backgroundColor);
    // The last two hex digits are alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(ab.backgroundColor->a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(ab.fontSize, 12.0f);
    // "auto" leaves the width unset, the same as not giving one.
    EXPECT_FALSE(ab.width);
    EXPECT_EQ(ab.height, 30.0f);
    EXPECT_EQ(sheet.rules()[2].selectors[0].classes, (std::vector<std::string>{"a", "b"}));
}

struct BadSheet {
    const char* text;
    // The whole message, with file and line, in the form that what() returns.
    const char* message;
};

class StyleSheetErrors : public ::testing::TestWithParam<BadSheet> {};

TEST_P(StyleSheetErrors, NameFileLineAndFault) {
    try {
        StyleSheet::Parse(GetParam().text, "ui/panel.uss");
        // Runs only if the faulty sheet was accepted.
        FAIL() << "no error for " << GetParam().text;
    } catch (const AssetException& fault) {
        EXPECT_EQ(fault.file(), "ui/panel.uss");
        EXPECT_STREQ(fault.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StyleSheetErrors,
    ::testing::Values(
        BadSheet{".a {\n  colr: red;\n}", "ui/panel.uss: line 2: unknown property \"colr\""},
        BadSheet{".a {}\n.b { display: hidden; }",
                 "ui/panel.uss: line 2: \"hidden\" is not a value of display (use flex or none)"},
        BadSheet{".a { font-size: big; }",
                 "ui/panel.uss: line 1: \"big\" is not a length for font-size"},
        BadSheet{".a { color: #12; }", "ui/panel.uss: line 1: \"#12\" is not a colour (use #rgb, "
                                       "#rrggbb, #rrggbbaa or a colour name)"},
        BadSheet{"\n\nLabel { color: red; }", "ui/panel.uss: line 3: unsupported selector "
                                              "\"Label\" (only .class and #name, which may be "
                                              "joined like .a.b or #name.a)"},
        BadSheet{".a .b { color: red; }", "ui/panel.uss: line 1: unsupported selector \".a .b\" "
                                          "(only .class and #name, which may be "
                                          "joined like .a.b or #name.a)"},
        BadSheet{".a { color: red;\n", "ui/panel.uss: line 1: rule \".a\" is not closed with '}'"},
        BadSheet{".a { color red; }",
                 "ui/panel.uss: line 1: expected ':' after property \"color red\""},
        BadSheet{".a, { color: red; }", "ui/panel.uss: line 1: empty selector"},
        BadSheet{".a\n color: red; }",
                 "ui/panel.uss: line 1: expected '{' after selector \".a\n color: red\""},
        BadSheet{"/* open\n.a {}", "ui/panel.uss: line 1: comment is not closed with */"},
        BadSheet{".a { padding: 1 2 3 4 5; }",
                 "ui/panel.uss: line 1: padding takes one to four lengths, not \"1 2 3 4 5\""}));

TEST(StyleSheet, UnreadableFileNamesIt) {
    try {
        // Load takes a path and reads the file, unlike Parse; here the message has no line number,
        // since nothing was read.
        StyleSheet::Load("/nonexistent/panel.uss");
        FAIL();
    } catch (const AssetException& fault) {
        EXPECT_STREQ(fault.what(), "/nonexistent/panel.uss: the file can't be read");
    }
}

// Which rule wins: a name outweighs classes, more classes outweigh fewer, later beats earlier,
// inline beats everything; colour and font size inherit, padding doesn't.
TEST(StyleSheet, CascadeOrderAndInheritance) {
    Panel panel;
    auto& root = panel.visualTree().Add<VisualElement>("Root");
    root.AddStyleSheet(std::make_shared<const StyleSheet>(StyleSheet::Parse(R"(
        #Box { font-size: 30; }
        .big.loud { font-size: 20; }
        .big { font-size: 10; padding: 3; color: red; }
        .big { font-size: 11; }
    )")));
    auto& box = root.Add<VisualElement>("Box");
    auto& child = box.Add<VisualElement>("Child");
    auto& other = root.Add<VisualElement>("Other");
    box.AddToClassList("big");
    other.AddToClassList("big");
    other.AddToClassList("loud");
    auto& plain = root.Add<VisualElement>("Plain");
    plain.AddToClassList("big");
    // Inline style, set on the element itself; its 5 has to win over both .big rules.
    plain.SetStyle([](Style& s) { s.fontSize = 5; });
    panel.Layout();
    // #Box wins with 30 although the .big rules come later in the sheet.
    EXPECT_EQ(box.resolvedStyle().fontSize, 30);
    // Two classes beat one, so 20 holds against the later .big rule with 11.
    EXPECT_EQ(other.resolvedStyle().fontSize, 20);
    EXPECT_EQ(plain.resolvedStyle().fontSize, 5);
    // The child matches no rule; its size and colour come from the resolved values of Box.
    EXPECT_EQ(child.resolvedStyle().fontSize, 30);
    EXPECT_EQ(child.resolvedStyle().color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(child.resolvedStyle().padding, Edges{});
    // Rules compete for each property separately: #Box wins the font size but sets no padding, so
    // the 3 from .big still applies.
    EXPECT_EQ(box.resolvedStyle().padding, (Edges{3, 3, 3, 3}));

    box.RemoveFromClassList("big");
    panel.Layout();
    EXPECT_EQ(box.resolvedStyle().padding, Edges{});
    // Only the parent's class changed, yet the child must be resolved again: with .big gone, no
    // rule sets a colour and both fall back to the default white.
    EXPECT_EQ(child.resolvedStyle().color, (Color{1, 1, 1, 1}));
}

} // namespace
} // namespace engine
