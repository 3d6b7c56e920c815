/*
 * Checks that a gradient looks up colour and alpha in two separate key lists, blended or in fixed
 * mode, and falls back to white and opaque where a list is empty.
 */
#include "engine/math/Gradient.h"
#include "tests/support/Near.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::Near;

// Colour keys at 0 and 1, alpha keys at 0 and 0.5: rgb and alpha must be found separately.
class GradientRedToBlueFadingOut : public testing::Test {
protected:
    Gradient gradient{{{Color::Red(), 0}, {Color::Blue(), 1}}, {{1, 0}, {0, 0.5f}}};
};

TEST_F(GradientRedToBlueFadingOut, BlendsColourAndAlphaBetweenTheirOwnKeys) {
    struct Case {
        float time;
        Color expected;
    };
    // At 0.25 the colour is a quarter of the way to blue, but alpha is already halfway to 0
    // because its last key is at 0.5. Before the first and after the last key the end values hold.
    for (Case c : {Case{0, {1, 0, 0, 1}}, Case{0.25f, {0.75f, 0, 0.25f, 0.5f}},
                   Case{0.5f, {0.5f, 0, 0.5f, 0}}, Case{0.75f, {0.25f, 0, 0.75f, 0}},
                   Case{1, {0, 0, 1, 0}}, Case{-1, {1, 0, 0, 1}}, Case{2, {0, 0, 1, 0}}}) {
        SCOPED_TRACE(c.time);
        EXPECT_TRUE(Near(c.expected, gradient.Evaluate(c.time)));
    }
}

TEST_F(GradientRedToBlueFadingOut, FixedModeTakesTheNextKey) {
    gradient.mode = GradientMode::Fixed;
    EXPECT_TRUE(Near(Color(1, 0, 0, 1), gradient.Evaluate(0)));
    // The next colour key is blue at 1 and the next alpha key is 0 at 0.5; nothing is blended.
    EXPECT_TRUE(Near(Color(0, 0, 1, 0), gradient.Evaluate(0.25f)));
}

TEST(Gradient, PicksTheKeysAroundTheTimeAmongSeveral) {
    // The keys are given out of order, and the constructor must sort them for the lookup to find
    // the right pair.
    Gradient g({{Color::Blue(), 1}, {Color::Red(), 0}, {Color::Green(), 0.5f}}, {});
    EXPECT_TRUE(Near(Color(0, 0.5f, 0.5f, 1), g.Evaluate(0.75f)));
    EXPECT_TRUE(Near(Color(0.5f, 0.5f, 0, 1), g.Evaluate(0.25f)));
    EXPECT_EQ(g.colorKeys.front().time, 0);
}

TEST(Gradient, MissingKeysMeanWhiteAndOpaque) {
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
    Gradient alphaOnly({}, {{0.2f, 0}, {0.6f, 1}});
    // An alpha key is alpha, then time: 0.2 at time 0 and 0.6 at time 1 give 0.4 halfway.
    EXPECT_TRUE(Near(Color(1, 1, 1, 0.4f), alphaOnly.Evaluate(0.5f)));
    // A colour key's own alpha plays no part.
    Gradient colourOnly({{Color(1, 0, 0, 0), 0}}, {});
    EXPECT_EQ(colourOnly.Evaluate(0.5f), Color(1, 0, 0, 1));
}

} // namespace
} // namespace engine
