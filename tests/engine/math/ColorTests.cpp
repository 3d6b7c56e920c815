/*
 * Checks colour interpolation, conversion between float and 8-bit channels, and reading and
 * writing hex text. Malformed text must raise a FormatException that quotes it.
 */
#include "engine/core/Exception.h"
#include "engine/math/Color.h"
#include "tests/support/Near.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::Near;

TEST(Color, LerpClampsAndLerpUnclampedExtrapolatesEveryChannel) {
    Color a(0, 0.5f, 1, 0), b(1, 0.5f, 0, 1);
    EXPECT_TRUE(Near(Color(0.25f, 0.5f, 0.75f, 0.25f), Lerp(a, b, 0.25f)));
    EXPECT_TRUE(Near(b, Lerp(a, b, 1.5f)));
    EXPECT_TRUE(Near(a, Lerp(a, b, -1)));
    // Unclamped results may leave 0..1: red goes to 1.5 and blue to -0.5.
    EXPECT_TRUE(Near(Color(1.5f, 0.5f, -0.5f, 1.5f), LerpUnclamped(a, b, 1.5f)));
}

TEST(Color, EightBitChannelsAreClampedAndRounded) {
    // 0.5 · 255 = 127.5 rounds up to 128, and 0.2 · 255 = 51; -1 and 2 are clamped to 0 and 255.
    EXPECT_EQ(ToColor32(Color(0.5f, 0.2f, -1, 2)), (Color32{128, 51, 0, 255}));
    EXPECT_TRUE(Near(Color(1, 0, 51 / 255.0f, 1), ToColor(Color32{255, 0, 51, 255})));
}

TEST(Color, ParsesHexWithOrWithoutAlpha) {
    EXPECT_TRUE(Near(Color(1, 128 / 255.0f, 0, 1), ParseHexColor("#FF8000")));
    EXPECT_TRUE(Near(Color(171 / 255.0f, 205 / 255.0f, 239 / 255.0f, 18 / 255.0f),
                     ParseHexColor("#aBcDeF12")));
}

TEST(Color, RejectsMalformedHexNamingTheText) {
    // "#FF80 000" has eight characters after the #, so a check of the length alone would let it
    // through.
    for (const char* text : {"", "#", "FF8000", "#FF800", "#FF80001", "#GG0000", "#FF8000 ",
                             "#FF80 000", "0xFF8000"}) {
        SCOPED_TRACE(text);
        try {
            ParseHexColor(text);
            ADD_FAILURE() << "accepted";
        } catch (const FormatException& e) {
            // The quotes matter for the empty text: a search for nothing would succeed in any
            // message.
            EXPECT_NE(std::string(e.what()).find("\"" + std::string(text) + "\""),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST(Color, WritesLowerCaseHexThatParsesBack) {
    Color yellow(1, 0.92156863f, 0.015686275f, 0.5f);
    EXPECT_EQ(ToHexRGB(yellow), "#ffeb04");
    EXPECT_EQ(ToHexRGBA(yellow), "#ffeb0480");
    EXPECT_EQ(ToHexRGBA(ParseHexColor("#0a1B2c3D")), "#0a1b2c3d");
}

} // namespace
} // namespace engine
