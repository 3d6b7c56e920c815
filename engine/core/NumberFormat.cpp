/*
 * Formats doubles by way of decimal digits: ToDecimalDigits has to_chars round to significant
 * digits and splits the result into digits and a scale, which AppendGeneral and AppendFixed lay
 * out as text. AppendFixed rounds a second time, on those digits, before it places separators.
 * Both write NaN, the infinities and zero beforehand, since the digit step takes only finite,
 * non-zero values. RoundToDecimals and TryParseDouble work on the double itself.
 */
#include "engine/core/NumberFormat.h"

#include "engine/core/Exception.h"
#include "engine/core/Text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

// A finite, non-zero double as decimal digits: value = 0.d1 d2 ... dn * 10^scale, no trailing
// zeros.
struct DecimalDigits {
    std::array<char, 24> digits{};
    int count = 0;
    // Tells where the separator falls: 1234.5 is 12345 with scale 4, and 0.05 is 5 with scale -1.
    int scale = 0;
    bool negative = false;
};

// Correctly rounded (ties to even on the exact binary value) to `significantDigits` digits.
DecimalDigits ToDecimalDigits(double value, int significantDigits) {
    char text[64];
    // Scientific form has one digit before the point, hence the precision of one less.
    const auto result = std::to_chars(text, text + sizeof text, value,
                                      std::chars_format::scientific, significantDigits - 1);
    DecimalDigits number;
    const char* p = text;
    if (*p == '-') {
        number.negative = true;
        ++p;
    }
    for (; p < result.ptr && *p != 'e'; ++p)
        if (*p != '.') number.digits[static_cast<std::size_t>(number.count++)] = *p;
    int exponent = 0;
    // from_chars accepts a minus but no plus, so the plus of "e+03" is skipped.
    std::from_chars(p + 1 + (p[1] == '+'), result.ptr, exponent);
    // The text counts from d.ddd and the struct from 0.ddd, so 1.2345e+03 gets scale 4.
    number.scale = exponent + 1;
    while (number.count > 1 && number.digits[static_cast<std::size_t>(number.count - 1)] == '0')
        --number.count;
    return number;
}

bool AppendNonFinite(std::string& out, double value) {
    if (std::isnan(value))
        out += "NaN";
    else if (std::isinf(value))
        out += value > 0 ? "Infinity" : "-Infinity";
    else
        return false;
    return true;
}

// Keeps `keep` leading digits, rounding halves away from zero on the decimal digits; the number
// may become zero (count 0) or gain a digit (9.96 -> 10).
void RoundDigitsHalfAway(DecimalDigits& number, int keep) {
    if (keep >= number.count) return;
    // Happens when the value is under a tenth of the last kept place: 0.04 to no decimals has
    // scale -1, so keep is -1 and nothing remains.
    if (keep < 0) {
        number.count = 0;
        return;
    }
    const bool up = number.digits[static_cast<std::size_t>(keep)] >= '5';
    number.count = keep;
    if (up) {
        // Nines at the end would become zeros, so they are dropped and the digit before them goes
        // up: 1.299 to two decimals keeps 129, which becomes 13.
        int i = keep - 1;
        while (i >= 0 && number.digits[static_cast<std::size_t>(i)] == '9') --i;
        // No digit is left to raise, as also when keep is 0: 0.5 to no decimals becomes the digit
        // 1 with scale 1.
        if (i < 0) {
            number.digits[0] = '1';
            number.count = 1;
            ++number.scale;
            return;
        }
        ++number.digits[static_cast<std::size_t>(i)];
        number.count = i + 1;
    }
    while (number.count > 0 && number.digits[static_cast<std::size_t>(number.count - 1)] == '0')
        --number.count;
}

// Trailing zeros are not stored, so positions beyond the digits read as zero: 1200 is 12 with
// scale 4.
char DigitAt(const DecimalDigits& number, int position) {
    return position >= 0 && position < number.count
               ? number.digits[static_cast<std::size_t>(position)]
               : '0';
}

void AppendGrouped(std::string& out, const DecimalDigits& number, const NumberCulture& culture) {
    // Positions of the integer digits, counted from the decimal separator leftwards, that start a
    // new group: groupSize, then every secondaryGroupSize further.
    const int integerDigits = number.scale;
    for (int i = 0; i < integerDigits; ++i) {
        out += DigitAt(number, i);
        const int remaining = integerDigits - 1 - i;
        if (remaining == 0) continue;
        // With sizes 3 and 2, 1234567 gets a separator where 5 and 3 digits remain, giving
        // 12,34,567.
        const bool boundary = remaining == culture.groupSize ||
                              (remaining > culture.groupSize &&
                               (remaining - culture.groupSize) % culture.secondaryGroupSize == 0);
        if (boundary) out += culture.groupSeparator;
    }
}

} // namespace

double RoundToDecimals(double value, int digits) {
    static constexpr std::array<double, 16> powersOfTen{
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (digits < 0 || digits > 15)
        throw ArgumentOutOfRangeException("Rounding digits must be between 0 and 15, inclusive.",
                                          "digits");
    // Written as a negation so that NaN, which fails every comparison, also comes back unchanged.
    // Doubles this large have no fraction to round.
    if (!(std::fabs(value) < 1e16)) return value;
    const double power = powersOfTen[static_cast<std::size_t>(digits)];
    // nearbyint follows the current rounding mode, by default ties to even: 2.5 to 0 digits gives
    // 2, 3.5 gives 4.
    return std::nearbyint(value * power) / power;
}

void AppendGeneral(std::string& out, double value, int significantDigits) {
    if (AppendNonFinite(out, value)) return;
    if (value == 0) {
        out += '0';
        return;
    }
    const DecimalDigits number = ToDecimalDigits(value, std::clamp(significantDigits, 1, 17));
    const int exponent = number.scale - 1;
    if (number.negative) out += '-';
    // The exponent is taken after rounding, so at 15 digits 999999999999999.9 has become 1 with
    // exponent 15 and is written "1E+15".
    if (exponent >= significantDigits || exponent < -4) {
        out += number.digits[0];
        if (number.count > 1) {
            out += '.';
            out.append(number.digits.data() + 1, static_cast<std::size_t>(number.count - 1));
        }
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        char text[8];
        out.append(text, std::to_chars(text, text + sizeof text, magnitude).ptr);
        return;
    }
    // 0.00012 is 12 with scale -3, so three zeros go between the point and the digits.
    if (number.scale <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-number.scale), '0');
        out.append(number.digits.data(), static_cast<std::size_t>(number.count));
        return;
    }
    for (int i = 0; i < number.scale; ++i) out += DigitAt(number, i);
    if (number.count > number.scale) {
        out += '.';
        out.append(number.digits.data() + number.scale,
                   static_cast<std::size_t>(number.count - number.scale));
    }
}

std::string FormatGeneral(double value, int significantDigits) {
    std::string text;
    AppendGeneral(text, value, significantDigits);
    return text;
}

void AppendFixed(std::string& out, double value, FixedPattern pattern,
                 const NumberCulture& culture) {
    if (AppendNonFinite(out, value)) return;
    if (value == 0) {
        out += '0';
        return;
    }
    // Fifteen digits drop the binary noise: 1.005 is stored slightly below that, yet arrives here
    // as 1005 and gives 1.01 at two decimals, where RoundToDecimals gives 1.
    DecimalDigits number = ToDecimalDigits(value, 15);
    // Digits are counted from the first one, so the integer digits are added to the decimals.
    RoundDigitsHalfAway(number, number.scale + std::clamp(pattern.maxDecimals, 0, 15));
    // Checked before the sign is written, so -0.04 at one decimal shows "0".
    if (number.count == 0) {
        out += '0';
        return;
    }
    if (number.negative) out += culture.negativeSign;
    // Uses the scale as rounding left it: 0.96 at one decimal now has scale 1 and prints "1".
    if (number.scale <= 0)
        out += '0';
    else if (pattern.grouped)
        AppendGrouped(out, number, culture);
    else
        for (int i = 0; i < number.scale; ++i) out += DigitAt(number, i);
    if (number.count > number.scale) {
        out += culture.decimalSeparator;
        // A negative scale starts the loop before the first digit, where DigitAt gives zeros: 0.05
        // reads positions -1 and 0 as "05".
        for (int i = number.scale; i < number.count; ++i) out += DigitAt(number, i);
    }
}

std::string FormatFixed(double value, FixedPattern pattern, const NumberCulture& culture) {
    std::string text;
    AppendFixed(text, value, pattern, culture);
    return text;
}

bool TryParseDouble(std::string_view text, double& value) {
    constexpr std::string_view space = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(space) - first + 1);
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
        // from_chars would take a second minus itself, so "+-1" and "--1" must be refused here.
        if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    }
    double parsed = 0;
    // from_chars also takes "inf" and "nan(...)"; the platform knows only the two words.
    if (std::isalpha(static_cast<unsigned char>(text.front()))) {
        if (EqualsOrdinalIgnoreCase(text, "NaN"))
            parsed = std::numeric_limits<double>::quiet_NaN();
        else if (EqualsOrdinalIgnoreCase(text, "Infinity"))
            parsed = std::numeric_limits<double>::infinity();
        else
            return false;
        value = negative ? -parsed : parsed;
        return true;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // For an out-of-range number, end still points past all of it, so "1e999x" is refused here
    // too.
    if (error == std::errc::invalid_argument || end != text.data() + text.size()) return false;
    // Out of range: the platform gives the infinity or zero the text tends to, as from_chars
    // would not.
    if (error == std::errc::result_out_of_range)
        parsed = std::strtod(std::string(text).c_str(), nullptr);
    // Applying the sign last keeps it on zero: "-0" gives -0.
    value = negative ? -parsed : parsed;
    return true;
}

} // namespace engine
