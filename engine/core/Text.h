#pragma once
// Text helpers where the stored data follows .NET string semantics: UTF-16 code units for the
// fixed string hash, and ordinal ignore-case comparison. Strings are UTF-8 everywhere else.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 to UTF-16 code units; an invalid byte sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// The fixed 32-bit string hash that identifiers are stored and compiled with: two accumulators
// seeded with 5381 take alternate UTF-16 code units (h = h * 33 ^ unit), stopping at the end or
// at a unit of value 0; the result is h1 + h2 * 1566083941, wrapping, read as signed.
std::int32_t StringHash(std::u16string_view units);
std::int32_t StringHash(std::string_view utf8);

// Equal ignoring case, comparing code point by code point after simple upper-case mapping (the
// ordinal ignore-case rule, independent of the current culture).
bool EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b);

} // namespace engine
