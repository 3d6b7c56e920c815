/*
 * Runs the integer, float, random and layer mask helpers on small inputs with known answers. The
 * clamps that take a reference change the caller's variable as well as returning the result, so
 * the tests look at both; the NoRef forms leave it alone. Size formatting depends on the current
 * culture, which the tests set for their own scope.
 */
#include "engine/core/NumberCulture.h"
#include "korvane/Core/NumberExtensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace korvane::Core;

TEST(IntegerExtTest, ClampStoresTheClampedValueOnlyInTheReferenceForm) {
    int value = 12;
    EXPECT_EQ(IntegerExt::ClampNoRef(value, 0, 10), 10);
    EXPECT_EQ(value, 12);
    EXPECT_EQ(IntegerExt::Clamp(value, 0, 10), 10);
    EXPECT_EQ(value, 10);

    int negative = -3;
    EXPECT_EQ(IntegerExt::Clamp0(negative), 0);
    EXPECT_EQ(negative, 0);
    int high = 9;
    EXPECT_EQ(IntegerExt::Clamp0(high, 5), 5);
    EXPECT_EQ(high, 5);
    EXPECT_EQ(IntegerExt::Clamp0NoRef(7), 7);
    EXPECT_EQ(IntegerExt::Clamp0NoRef(-7, 5), 0);
}

TEST(IntegerExtTest, MapAsIndexWrapsTheStepCountAndKeepsTheSignOfNegativeIndices) {
    struct Case {
        int i;
        float step;
        int length;
        int expected;
    };
    // The quotient is floored and the remainder taken by the length: 9 / 2 = 4.5 becomes 4, and 4
    // % 4 is 0. For -3 / 2 = -1.5 the floor is -2, and the C++ remainder keeps the sign, giving
    // -2.
    for (const Case& c : {Case{7, 1, 3, 1}, Case{7, 2, 3, 0}, Case{9, 2, 4, 0}, Case{5, 0.5f, 4, 2},
                          Case{-1, 1, 3, -1}, Case{-4, 1, 3, -1}, Case{-3, 2, 4, -2}}) {
        EXPECT_EQ(IntegerExt::MapAsIndex(c.i, c.step, c.length), c.expected)
            << c.i << " / " << c.step << " mod " << c.length;
    }
}

TEST(IntegerExtTest, FormatAsSizePicksTheUnitWhoseValueRoundsToAtLeastOne) {
    engine::ScopedCultureOverride invariant("C");
    struct Case {
        std::int64_t bytes;
        std::string expected;
    };
    // The unit is picked by the rounded value, but the unrounded one is printed: 513 / 1024 =
    // 0.501 rounds to 1, so KB is used and 0.5 is shown.
    for (const Case& c : {
             Case{0, "0.0Bytes"}, Case{512, "512.0Bytes"}, // 0.5 KB rounds to 0 (halves to even)
             Case{513, "0.5KB"}, Case{1000, "1.0KB"}, Case{1536, "1.5KB"},
             Case{1023 * 1024, "1.0MB"}, // 0.999 MB rounds to 1
             Case{std::int64_t(5) << 30, "5.0GB"}, Case{std::int64_t(3) << 50, "3.0PB"},
             Case{std::int64_t(2048) << 50, "2,048.0PB"}, // past the last unit
         }) {
        EXPECT_EQ(IntegerExt::FormatAsSize(c.bytes), c.expected) << c.bytes;
    }
}

TEST(IntegerExtTest, FormatAsSizeWritesTheCurrentCulturesSeparators) {
    engine::ScopedCultureOverride german("de_DE");
    EXPECT_EQ(IntegerExt::FormatAsSize(std::int64_t(1536) << 10), "1,5MB");
    EXPECT_EQ(IntegerExt::FormatAsSize(std::int64_t(2048) << 50), "2.048,0PB");
}

TEST(SingleExtTest, ClampAndRoot) {
    float x = 1.5f;
    EXPECT_FLOAT_EQ(SingleExt::Clamp01(x), 1.0f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    float y = -4.0f;
    EXPECT_FLOAT_EQ(SingleExt::Clamp(y, -2.0f, 2.0f), -2.0f);
    EXPECT_FLOAT_EQ(y, -2.0f);
    EXPECT_FLOAT_EQ(SingleExt::ClampNoRef(0.5f, 1.0f, 2.0f), 1.0f);

    EXPECT_FLOAT_EQ(SingleExt::Root(27.0f, 3), 3.0f);
    EXPECT_FLOAT_EQ(SingleExt::Root(16.0f, 2), 4.0f);
    // Degrees below 2 give the number back unchanged, so a degree of 0 or less needs no 1 / n.
    EXPECT_FLOAT_EQ(SingleExt::Root(16.0f, 1), 16.0f);
    EXPECT_FLOAT_EQ(SingleExt::Root(16.0f, 0), 16.0f);
    EXPECT_FLOAT_EQ(SingleExt::Root(16.0f, -3), 16.0f);
}

TEST(RandomExtTest, NextFloatStaysInTheHalfOpenRangeAndNextBoolGivesBothAnswers) {
    RandomSource random(7);
    int trues = 0;
    for (int n = 0; n < 1000; ++n) {
        const double value = RandomExt::NextFloat(random, -2.0, 3.0);
        ASSERT_GE(value, -2.0);
        ASSERT_LT(value, 3.0);
        trues += RandomExt::NextBool(random) ? 1 : 0;
    }
    // Even odds give about 500 of 1000, and the fixed seed makes the count the same in each run.
    EXPECT_GT(trues, 400);
    EXPECT_LT(trues, 600);
}

TEST(LayerMaskExtTest, ContainsAndSingleLayer) {
    const engine::LayerMask mask((1 << 3) | (1 << 8));
    EXPECT_TRUE(LayerMaskExt::ContainsLayer(mask, 3));
    EXPECT_TRUE(LayerMaskExt::ContainsLayer(mask, 8));
    EXPECT_FALSE(LayerMaskExt::ContainsLayer(mask, 4));

    EXPECT_EQ(LayerMaskExt::GetSingleLayer(engine::LayerMask(1)), 0);
    EXPECT_EQ(LayerMaskExt::GetSingleLayer(engine::LayerMask(1 << 5)), 5);
    // Layer 31 is the sign bit, so the mask is a negative int and must still give 31.
    EXPECT_EQ(LayerMaskExt::GetSingleLayer(engine::LayerMask(int(1u << 31))), 31);
    // -1 stands for no layer, since 0 is itself a layer.
    EXPECT_EQ(LayerMaskExt::GetSingleLayer(engine::LayerMask(0)), -1);
}

} // namespace
