/*
 * Blends colours and converts them between float channels, bytes and hexadecimal text. Both text
 * directions pass through Color32, so a channel outside 0..1 or between two byte steps comes back
 * changed after being written and parsed.
 */
#include "engine/math/Color.h"

#include "engine/core/Exception.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Clamping first keeps the product within 0..255, so the cast cannot wrap; 0.5 gives 127.5, which
// rounds to 128.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

std::string ToHex(Color c, int channelCount) {
    static constexpr char kDigits[] = "0123456789abcdef";
    Color32 bytes = ToColor32(c);
    const std::uint8_t channels[] = {bytes.r, bytes.g, bytes.b, bytes.a};
    std::string text = "#";
    for (int i = 0; i < channelCount; ++i) {
        // High four bits first: 200 is written as "c8".
        text += kDigits[channels[i] >> 4];
        text += kDigits[channels[i] & 0xF];
    }
    return text;
}

} // namespace

Color LerpUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }

Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Color32 ToColor32(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color ToColor(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

Color ParseHexColor(std::string_view text) {
    auto fail = [&] {
        return FormatException("\"" + std::string(text) +
                               "\" is not a colour: write it as #RRGGBB or #RRGGBBAA.");
    };
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') throw fail();
    std::uint8_t channels[4] = {0, 0, 0, 255};
    // The length check guarantees whole digit pairs. Seven characters give i = 0, 2, 4 and leave
    // alpha at its preset 255; nine also give i = 6, which overwrites it.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        int high = HexDigit(text[i + 1]);
        int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) throw fail();
        channels[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return ToColor(Color32{channels[0], channels[1], channels[2], channels[3]});
}

std::string ToHexRGB(Color c) { return ToHex(c, 3); }
std::string ToHexRGBA(Color c) { return ToHex(c, 4); }

} // namespace engine
