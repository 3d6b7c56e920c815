/*
 * Compares the rich text tags put around a string with the exact expected markup, for styles,
 * sizes, and colours given by name, by value or through a named helper. Each helper returns a new
 * string, so calls can be nested.
 */
#include "korvane/Core/StringExtensions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace korvane::Core;

TEST(StringExtTest, WrapsTheTextInMarkup) {
    EXPECT_EQ(StringExt::Bold("a"), "<b>a</b>");
    EXPECT_EQ(StringExt::Italic("a"), "<i>a</i>");
    EXPECT_EQ(StringExt::Size("a", 14), "<size=14>a</size>");
    EXPECT_EQ(StringExt::Color("a", "red"), "<color=red>a</color>");
    // Channels become two hex digits each: 0.2 * 255 = 51 = 33 and 0.4 * 255 = 102 = 66. The alpha
    // of 0 is not written.
    EXPECT_EQ(StringExt::Color("a", engine::Color(0.2f, 0.4f, 1.0f, 0.0f)),
              "<color=#3366ff>a</color>");
    // Empty text still gets its tags.
    EXPECT_EQ(StringExt::Bold(StringExt::Italic("")), "<b><i></i></b>");
}

TEST(StringExtTest, NamedColoursWriteTheirHexValues) {
    using Colouring = std::string (*)(std::string_view);
    struct Case {
        Colouring colour;
        const char* hex;
    };
    for (const Case& c : {Case{StringExt::Green, "#00ff00"}, Case{StringExt::Red, "#ff0000"},
                          Case{StringExt::Blue, "#0000ff"}, Case{StringExt::Yellow, "#ffeb04"},
                          Case{StringExt::Magenta, "#ff00ff"}, Case{StringExt::Orange, "#ff8000"},
                          Case{StringExt::Cyan, "#00ffff"}}) {
        EXPECT_EQ(c.colour("x"), std::string("<color=") + c.hex + ">x</color>");
    }
}

} // namespace
