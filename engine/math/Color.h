#pragma once
// Operations on Color: blending, the 8-bit Color32 form, and the "#rrggbb" text form that assets
// and rich-text markup write colours in.
#include "engine/math/Types.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A colour with 8 bits per channel (0..255).
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

// Per channel, alpha included.
Color LerpUnclamped(Color a, Color b, float t);
// t is clamped to 0..1.
Color Lerp(Color a, Color b, float t);

inline Vector4 ToVector4(Color c) { return {c.r, c.g, c.b, c.a}; }
inline Color ToColor(Vector4 v) { return {v.x, v.y, v.z, v.w}; }

// Each channel clamped to 0..1, times 255, rounded to the nearest integer (halves to even).
Color32 ToColor32(Color c);
Color ToColor(Color32 c);

// "#RRGGBB" (alpha 1) or "#RRGGBBAA", hexadecimal digits in either case. Anything else throws
// FormatException with the text in its message.
Color ParseHexColor(std::string_view text);
// "#rrggbb" and "#rrggbbaa": the Color32 channels as lower-case hexadecimal digits.
std::string ToHexRGB(Color c);
std::string ToHexRGBA(Color c);

} // namespace engine
