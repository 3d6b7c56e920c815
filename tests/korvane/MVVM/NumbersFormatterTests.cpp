/*
 * Pins the text form of numbers for the plain formatter and for the one that abbreviates large
 * values. The plain form ignores the device culture, while abbreviations follow it, so tests that
 * abbreviate set a culture first.
 */
#include "engine/core/Exception.h"
#include "engine/core/NumberCulture.h"
#include "korvane/MVVM/BigNumbersFormatter.h"
#include "korvane/MVVM/NumbersFormatter.h"

#include <gtest/gtest.h>

namespace korvane::MVVM {
namespace {

TEST(NumbersFormatter, RoundsToTheDigitsWithTiesToEvenAndDropsTrailingZeros) {
    struct Case {
        double value;
        int digits;
        const char* text;
    };
    // 2.5 and 3.5 both go to the even neighbour, 2 and 4, and -7.25 likewise becomes -7.2. The
    // digits are a maximum, so 2.50 with two digits stays "2.5" and the sum of 0.1 and 0.2 loses
    // its tiny error.
    const Case cases[] = {
        {2.5, 0, "2"},         {3.5, 0, "4"}, {2.50, 2, "2.5"},   {1234.5678, 2, "1234.57"},
        {-7.25, 1, "-7.2"},    {0, 3, "0"},   {1e15, 0, "1E+15"}, {123456.789, 6, "123456.789"},
        {0.1 + 0.2, 6, "0.3"},
    };
    const NumbersFormatter formatter;
    for (const Case& c : cases)
        EXPECT_EQ(formatter.Format(c.value, c.digits), c.text) << c.value << ", " << c.digits;
    // A digit count of 16 is refused, not cut down to something possible.
    EXPECT_THROW(NumbersFormatter::FormatDefault(1, 16), engine::ArgumentOutOfRangeException);
}

TEST(NumbersFormatter, IgnoresTheDeviceCulture) {
    engine::ScopedCultureOverride german("de_DE");
    // German writes a decimal comma, so the point proves the override has no effect.
    EXPECT_EQ(NumbersFormatter().Format(12345.5, 1), "12345.5");
}

TEST(BigNumbersFormatter, AbbreviatesFromTenThousandAtEveryRangeEdge) {
    engine::ScopedCultureOverride english("en_US");
    struct Case {
        double value;
        const char* text;
    };
    // The range is chosen from the unrounded value: 99999 / 1000 = 99.999 rounds to 100K, and
    // 1234567 stays in thousands as 1,235K. Fractions appear only while the scaled number has two
    // whole digits, as in 12.3K. Negative numbers are never abbreviated here, whatever their size.
    const Case cases[] = {
        {9999, "9999"},          {9999.5, "9999.5"}, // below the first range the digits apply
        {10000, "10K"},          {12345, "12.3K"},         {99949, "99.9K"},
        {99999, "100K"}, // rounds up within its row; the row is chosen before rounding
        {100000, "100K"},        {123456, "123K"},         {1234567, "1,235K"},
        {9999999, "10,000K"},    {10000000, "10M"},        {12345678, "12.3M"},
        {99999999, "100M"},      {100000000, "100M"},      {1500000000, "1,500M"},
        {9999999999, "10,000M"}, {10000000000, "10B"},     {25000000000, "25B"},
        {99999999999, "100B"},   {100000000000, "100B"},   {1234567890123, "1,235B"},
        {-50000, "-50000"},      {-12345678, "-12345678"},
    };
    const BigNumbersFormatter formatter;
    for (const Case& c : cases) EXPECT_EQ(formatter.Format(c.value, 1), c.text) << c.value;
}

TEST(BigNumbersFormatter, WritesAbbreviationsInTheDeviceCulture) {
    const BigNumbersFormatter formatter;
    {
        engine::ScopedCultureOverride german("de_DE");
        // No decimals are asked for, yet one is shown: the digit count applies to plain numbers,
        // not to abbreviations.
        EXPECT_EQ(formatter.Format(12345, 0), "12,3K");
        EXPECT_EQ(formatter.Format(1234567, 0), "1.235K");
        EXPECT_EQ(formatter.Format(1234.5, 1), "1234.5") << "plain numbers stay invariant";
    }
    engine::ScopedCultureOverride french("fr_FR");
    // Taken from the culture instead of a literal, because the French separator is a special space
    // that may differ between platforms.
    const std::string group = engine::NumberCulture::Current().groupSeparator;
    EXPECT_EQ(formatter.Format(1500000000, 0), "1" + group + "500M");
}

} // namespace
} // namespace korvane::MVVM
