#pragma once
// Number formatting with the platform's rules, in one place: rounding a double to decimals with
// ties to even, the invariant general format (at most 15 significant digits, as a double's default
// text), and the two culture-aware patterns "#,0" and "0.#". Every function appends to `out`, so a
// caller that reuses its string allocates nothing once the string has grown.
#include "engine/core/NumberCulture.h"

#include <string>
#include <string_view>

namespace engine {

// `value` rounded to `digits` decimals (0 to 15), halves to even, the way the platform does it:
// scaled by 10^digits, rounded, scaled back; values of 1E+16 and more come back unchanged. So a
// decimal that binary cannot hold rounds as its scaled double does: 1.005 to 2 digits gives 1
// (100.49999999999999), 2.675 gives 2.68 (267.5).
// Throws ArgumentOutOfRangeException for other digit counts.
double RoundToDecimals(double value, int digits);

// The general format with `significantDigits` (1 to 17; 15 for a double's default text, 7 for a
// float's): rounded to that many significant digits (ties to even), no trailing zeros, "." as
// decimal separator, no grouping, exponent form ("1E+15", "1.5E-05") when the exponent is at least
// `significantDigits` or below -4. "NaN", "Infinity", "-Infinity"; zero, also -0, is "0".
void AppendGeneral(std::string& out, double value, int significantDigits = 15);
std::string FormatGeneral(double value, int significantDigits = 15);

// A culture-aware fixed pattern: `grouped` is the "," of "#,0", `maxDecimals` the number of "#"
// after the point ("#,0" is {true, 0}, "0.#" is {false, 1}).
struct FixedPattern {
    bool grouped = false;
    int maxDecimals = 0; // 0 to 15
};
inline constexpr FixedPattern kGroupedInteger{true, 0};      // "#,0"
inline constexpr FixedPattern kOneOptionalDecimal{false, 1}; // "0.#"

// The value taken to 15 significant digits, then rounded to the pattern's decimals with halves away
// from zero, written with the culture's separators; at least one integer digit, no trailing zeros
// after the separator, and no sign when the shown number is zero. NaN and the infinities are
// written as in AppendGeneral.
void AppendFixed(std::string& out, double value, FixedPattern pattern,
                 const NumberCulture& culture);
std::string FormatFixed(double value, FixedPattern pattern, const NumberCulture& culture);

// Reads a number the way the platform's double parser does with the invariant culture: optional
// white space around an optional sign, digits with an optional "." and exponent, or "NaN",
// "Infinity" (any case). False, with `value` unchanged, for anything else.
bool TryParseDouble(std::string_view text, double& value);

} // namespace engine
