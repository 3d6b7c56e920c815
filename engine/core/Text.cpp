/*
 * Converts between UTF-8 and UTF-16, hashes text by its UTF-16 units and compares it ignoring
 * case. Malformed input does not stop any of these: what cannot be decoded counts as U+FFFD.
 */
#include "engine/core/Text.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace engine {

namespace {
// Decodes one code point at i (advancing i); invalid sequences give U+FFFD.
UChar32 NextCodePoint(std::string_view text, int32_t& i) {
    UChar32 c;
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, static_cast<int32_t>(text.size()), c);
    // U8_NEXT gives a negative value for a malformed sequence but still advances, so the callers'
    // loops end.
    return c < 0 ? 0xFFFD : c;
}
} // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string result;
    // UTF-16 never needs more units than UTF-8 has bytes, so the string does not grow again.
    result.reserve(text.size());
    for (int32_t i = 0; i < static_cast<int32_t>(text.size());) {
        UChar32 c = NextCodePoint(text, i);
        if (c <= 0xFFFF) {
            result.push_back(static_cast<char16_t>(c));
        } else {
            // Code points above U+FFFF take a surrogate pair: U+1F600 becomes D83D DE00.
            result.push_back(static_cast<char16_t>(U16_LEAD(c)));
            result.push_back(static_cast<char16_t>(U16_TRAIL(c)));
        }
    }
    return result;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string result;
    result.reserve(text.size());
    for (int32_t i = 0; i < static_cast<int32_t>(text.size());) {
        UChar32 c;
        U16_NEXT(text.data(), i, static_cast<int32_t>(text.size()), c);
        // U16_NEXT joins proper pairs, so a surrogate left here is unpaired and has no UTF-8 form.
        if (U_IS_SURROGATE(c)) c = 0xFFFD;
        uint8_t buffer[4];
        int32_t length = 0;
        [[maybe_unused]] UBool error = false;
        U8_APPEND(buffer, length, 4, c, error);
        result.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
    }
    return result;
}

// Units at even indexes feed h1, those at odd indexes h2, in unsigned arithmetic because it may
// wrap. A zero unit ends the hash, so text after it does not count.
std::int32_t StringHash(std::u16string_view units) {
    std::uint32_t h1 = 5381, h2 = 5381;
    for (size_t i = 0; i < units.size(); i += 2) {
        if (units[i] == 0) break;
        h1 = (h1 * 33u) ^ units[i];
        if (i + 1 >= units.size() || units[i + 1] == 0) break;
        h2 = (h2 * 33u) ^ units[i + 1];
    }
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

std::int32_t StringHash(std::string_view utf8) { return StringHash(Utf8ToUtf16(utf8)); }

bool EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b) {
    int32_t i = 0, j = 0;
    const auto na = static_cast<int32_t>(a.size()), nb = static_cast<int32_t>(b.size());
    while (i < na && j < nb) {
        // Maps one code point to one, so "ß" does not equal "SS".
        if (u_toupper(NextCodePoint(a, i)) != u_toupper(NextCodePoint(b, j))) return false;
    }
    // Both must be used up, or a prefix would match: "NaN" differs from "NaNs".
    return i == na && j == nb;
}

} // namespace engine
