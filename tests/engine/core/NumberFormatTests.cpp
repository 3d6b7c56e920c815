/*
 * Fixes the exact text and rounding of numbers, mostly through tables of edge cases.
 * RoundToDecimals and the general format send ties to even, while the fixed format sends them away
 * from zero, so neither rule can replace the other. The fixed format takes its separators from a
 * NumberCulture, found by locale name, from environment variables or through a scoped override.
 * Parsing goes the other way and accepts invariant notation only.
 */
#include "engine/core/Exception.h"
#include "engine/core/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(RoundToDecimals, RoundsTheScaledDoubleWithTiesToEven) {
    struct Case {
        double value;
        int digits;
        double rounded;
    };
    const Case cases[] = {
        {2.5, 0, 2},
        {3.5, 0, 4},
        {-2.5, 0, -2},
        {0.125, 2, 0.12}, // 12.5 exactly: down to even
        {0.375, 2, 0.38}, // 37.5 exactly: up to even
        {2.675, 2, 2.68}, // the double is just below 2.675, but scaled it is 267.5 exactly
        {1.005, 2, 1},    // scaled, it is 100.49999999999999
        {1234.5678, 2, 1234.57},
        {-0.0004, 3, -0.0},
        {12345678901234567.0, 2, 12345678901234567.0}, // from 1E+16 on, returned as given
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundToDecimals(c.value, c.digits), c.rounded) << c.value << ", " << c.digits;
    // NaN is unequal to itself and could not pass the table's comparison, so it is checked apart.
    // The digit count may run from 0 to 15; the values on either side of that range throw.
    EXPECT_TRUE(std::isnan(RoundToDecimals(std::nan(""), 2)));
    EXPECT_THROW(RoundToDecimals(1, 16), ArgumentOutOfRangeException);
    EXPECT_THROW(RoundToDecimals(1, -1), ArgumentOutOfRangeException);
}

TEST(FormatGeneral, WritesADoubleWithFifteenSignificantDigits) {
    struct Case {
        double value;
        const char* text;
    };
    // Trailing zeros are dropped, and zero loses its sign. Plain notation covers values from
    // 0.0001 up to 15 integer digits; outside that the exponent form is used, with a sign and at
    // least two exponent digits. The choice is made after rounding, which is how a 16-digit value
    // can end as 1E+16.
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-1.5, "-1.5"},
        {100, "100"},
        {0.1 + 0.2, "0.3"}, // 0.30000000000000004 at 17 digits
        {1.0 / 3, "0.333333333333333"},
        {123456789012344.5, "123456789012344"}, // a tie at the 16th digit goes to even
        {123456789012345.5, "123456789012346"},
        {999999999999999, "999999999999999"},
        {1e15, "1E+15"},
        {9999999999999998.0, "1E+16"}, // rounding carries into a new digit
        {1234567890123456789.0, "1.23456789012346E+18"},
        {-2.5e-300, "-2.5E-300"},
        {1e100, "1E+100"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {0.000123, "0.000123"},
        {std::nan(""), "NaN"},
        {kInfinity, "Infinity"},
        {-kInfinity, "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.text) << c.text;
}

TEST(FormatGeneral, WritesAFloatWithSevenSignificantDigits) {
    // The float nearest 0.1 is about 0.10000000149, and seven digits hide the difference that
    // fifteen would show.
    EXPECT_EQ(FormatGeneral(0.1f, 7), "0.1");
    EXPECT_EQ(FormatGeneral(3.14159265f, 7), "3.141593");
    EXPECT_EQ(FormatGeneral(1234567.0f, 7), "1234567");
    // A float cannot hold 16777217 and stores 16777216. That has eight integer digits, one more
    // than the precision, so the exponent form is used and 1.6777216 rounds to 1.677722.
    EXPECT_EQ(FormatGeneral(16777217.0f, 7), "1.677722E+07");
}

TEST(FormatGeneral, AppendsWithoutTouchingWhatIsThere) {
    std::string text = "x=";
    AppendGeneral(text, 2.5);
    EXPECT_EQ(text, "x=2.5");
}

// Rounding happens twice: first to 15 significant digits, then half away from zero at the
// pattern's last place. The first step turns a double just below a decimal tie back into that tie,
// so 12.35, stored slightly low, still gives 12.4.
TEST(FormatFixed, RoundsFifteenDigitDecimalsHalfAwayFromZero) {
    const NumberCulture& invariant = NumberCulture::Invariant();
    struct Case {
        double value;
        FixedPattern pattern;
        const char* text;
    };
    // 999.5 must be rounded before it is grouped, because the carry adds the digit that calls for
    // a separator. The decimal of kOneOptionalDecimal disappears when it is zero, as 12.96
    // rounding to 13 shows.
    const Case cases[] = {
        {1234567, kGroupedInteger, "1,234,567"},
        {2.5, kGroupedInteger, "3"}, // away from zero, not to even
        {1234.5, kGroupedInteger, "1,235"},
        {-1234.5, kGroupedInteger, "-1,235"},
        {999.5, kGroupedInteger, "1,000"},
        {999, kGroupedInteger, "999"},
        {0.4, kGroupedInteger, "0"},
        {-0.4, kGroupedInteger, "0"}, // no sign on a shown zero
        {1e20, kGroupedInteger, "100,000,000,000,000,000,000"},
        {12.345, kOneOptionalDecimal, "12.3"},
        {12.35, kOneOptionalDecimal, "12.4"},
        // The nearest double is 12.3499999999999979..., but its 15-digit form is 12.35.
        {12.349999999999998, kOneOptionalDecimal, "12.4"},
        {12.96, kOneOptionalDecimal, "13"},
        {25, kOneOptionalDecimal, "25"},
        {12345.6, kOneOptionalDecimal, "12345.6"}, // no grouping without ","
        {0.05, kOneOptionalDecimal, "0.1"},
        {0.04, kOneOptionalDecimal, "0"},
        {kInfinity, kGroupedInteger, "Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.pattern, invariant), c.text) << c.text;
}

TEST(FormatFixed, UsesTheSeparatorsAndGroupingOfTheCulture) {
    const NumberCulture& french = NumberCulture::ForLocale("fr_FR");
    // ICU versions differ (U+202F or U+00A0); either way it is not an ASCII space.
    const std::string frenchGroup = french.groupSeparator;
    ASSERT_TRUE(frenchGroup == "\u202F" || frenchGroup == "\u00A0") << frenchGroup;
    struct Case {
        const char* locale;
        double value;
        FixedPattern pattern;
        std::string text;
    };
    const Case cases[] = {
        {"C", 1234567, kGroupedInteger, "1,234,567"},
        {"en_US", 1234567, kGroupedInteger, "1,234,567"},
        {"en_US", 12.35, kOneOptionalDecimal, "12.4"},
        {"de_DE", 1234567, kGroupedInteger, "1.234.567"},
        {"de_DE", 12.35, kOneOptionalDecimal, "12,4"},
        {"de_DE", -1234.5, kGroupedInteger, "-1.235"},
        {"fr_FR", 1234567, kGroupedInteger, "1" + frenchGroup + "234" + frenchGroup + "567"},
        {"fr_FR", 12.35, kOneOptionalDecimal, "12,4"},
        {"de_CH", 1234567, kGroupedInteger, "1\u2019234\u2019567"},
        {"en_IN", 1234567, kGroupedInteger, "12,34,567"}, // groups of three, then of two
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.pattern, NumberCulture::ForLocale(c.locale)), c.text)
            << c.locale << " " << c.value;
}

TEST(NumberCulture, ReadsTheLocaleNameAsTheEnvironmentWritesIt) {
    // Comparing addresses shows that both spellings reach one shared culture object: a hyphen
    // counts as an underscore, and the encoding after the dot is ignored. An unknown locale falls
    // back to the invariant culture instead of failing.
    EXPECT_EQ(&NumberCulture::ForLocale("de-DE"), &NumberCulture::ForLocale("de_DE.UTF-8"));
    EXPECT_EQ(NumberCulture::ForLocale("de_DE@euro").decimalSeparator, ",");
    for (const char* invariant : {"", "C", "POSIX", "C.UTF-8", "xx_YY"})
        EXPECT_EQ(&NumberCulture::ForLocale(invariant), &NumberCulture::Invariant()) << invariant;
}

TEST(NumberCulture, TakesTheFirstSetVariableOfTheEnvironment) {
    // Each function plays the environment: it takes a variable's name and returns its text, or
    // null when unset, as getenv does. Passing the lookup in keeps the test independent of the
    // machine's settings.
    struct Environment {
        static const char* French(const char* variable) {
            return std::string_view(variable) == "LANG" ? "fr_FR.UTF-8" : nullptr;
        }
        static const char* EmptyAllThenGerman(const char* variable) {
            const std::string_view name = variable;
            return name == "LC_ALL" ? "" : name == "LC_NUMERIC" ? "de_DE" : "fr_FR";
        }
        static const char* Posix(const char* variable) {
            return std::string_view(variable) == "LC_ALL" ? "POSIX" : "de_DE";
        }
        static const char* Unset(const char*) { return nullptr; }
    };
    EXPECT_EQ(NumberCulture::ForEnvironment(&Environment::French).name, "fr_FR");
    // Here LANG would answer fr_FR, so getting de_DE shows that LC_NUMERIC is asked before it.
    EXPECT_EQ(NumberCulture::ForEnvironment(&Environment::EmptyAllThenGerman).name, "de_DE");
    // LC_ALL comes first: its POSIX settles the matter although every other variable says de_DE.
    EXPECT_EQ(&NumberCulture::ForEnvironment(&Environment::Posix), &NumberCulture::Invariant());
    EXPECT_EQ(&NumberCulture::ForEnvironment(&Environment::Unset), &NumberCulture::Invariant());
}

TEST(NumberCulture, OverridesNestAndRestore) {
    const NumberCulture* device = &NumberCulture::Current();
    {
        ScopedCultureOverride german("de_DE");
        EXPECT_EQ(NumberCulture::Current().name, "de_DE");
        {
            ScopedCultureOverride french("fr_FR");
            EXPECT_EQ(NumberCulture::Current().name, "fr_FR");
        }
        // Ending the inner override brings back the one around it, not the device's culture, so
        // overrides must end in the reverse order of their start. Block scopes ensure that.
        EXPECT_EQ(NumberCulture::Current().name, "de_DE");
    }
    EXPECT_EQ(&NumberCulture::Current(), device);
}

TEST(TryParseDouble, ReadsInvariantNumbersOnly) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Blanks around the number, a leading sign and a missing integer part are accepted, and a
    // value too large for a double becomes infinity with success. A comma, trailing text or the
    // short form "inf" is refused.
    const Case cases[] = {
        {" 12.5 ", true, 12.5},     {"+3", true, 3},
        {"-1e3", true, -1000},      {".5", true, 0.5},
        {"1e999", true, kInfinity}, {"-Infinity", true, -kInfinity},
        {"1,5", false, 0},          {"", false, 0},
        {"  ", false, 0},           {"--1", false, 0},
        {"abc", false, 0},          {"inf", false, 0},
        {"12px", false, 0},
    };
    for (const Case& c : cases) {
        double value = 0;
        EXPECT_EQ(TryParseDouble(c.text, value), c.ok) << c.text;
        // The output is compared only on success; these cases promise nothing about it after a
        // refusal.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    double value = 0;
    // NaN needs isnan, since comparing it for equality fails even against itself.
    EXPECT_TRUE(TryParseDouble("nan", value));
    EXPECT_TRUE(std::isnan(value));
}

} // namespace
} // namespace engine
