#include "engine/render/DistanceFieldFont.h"

#include "engine/core/Log.h"
#include "engine/render/Font.h"

// The overlay's Dear ImGui keeps its own copy of this library with internal linkage; so does
// this file, so the two never clash.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_easy_font.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>

namespace engine {

namespace {

constexpr int kAtlasSize = 1024;
// A block of full alpha in the atlas's corner: what built-in font quads (and nothing else) use.
constexpr int kSolidSize = 4;
constexpr unsigned char kOnEdge = 128;
constexpr float kPixelDistanceScale = float(kOnEdge) / float(DistanceFieldFont::kSpread);
// The built-in font's capitals are 7 of its pixels high, from its top row down to its baseline.
constexpr float kBuiltInCapHeight = 7;

// The next code point of text at i (advanced past it); U+FFFD for a broken sequence.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return U'\uFFFD';
    char32_t code = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return U'\uFFFD';
        code = (code << 6) | (byte(i++) & 0x3F);
    }
    return code;
}

} // namespace

struct DistanceFieldFont::TrueType {
    std::vector<unsigned char> data; // stb reads it in place
    stbtt_fontinfo info{};
    float scale = 1;
};

DistanceFieldFont::DistanceFieldFont(const std::filesystem::path& file)
    : _atlas(kAtlasSize, kAtlasSize),
      _pixels(std::size_t(kAtlasSize) * kAtlasSize, Color32{255, 255, 255, 0}) {
    _atlas.SetName("Text-Atlas");
    _atlas.SetFilterMode(FilterMode::Trilinear);
    for (int y = 0; y < kSolidSize; ++y)
        for (int x = 0; x < kSolidSize; ++x)
            _pixels[std::size_t(y) * kAtlasSize + std::size_t(x)].a = 255;
    // One texel of space around every glyph, so filtering never reaches a neighbour.
    _shelfX = kSolidSize + 1;
    _shelfHeight = kSolidSize + 1;

    auto font = std::make_unique<TrueType>();
    std::ifstream in(file, std::ios::binary);
    if (in) font->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = font->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->data.data(), 0);
    if (offset >= 0 && stbtt_InitFont(&font->info, font->data.data(), offset)) {
        font->scale = stbtt_ScaleForPixelHeight(&font->info, kBakeSize);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &gap);
        _lineHeight = float(ascent - descent + gap) * font->scale;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        _capHeight = stbtt_GetCodepointBox(&font->info, 'H', &x0, &y0, &x1, &y1)
                         ? float(y1) * font->scale
                         : kBakeSize * 0.7f;
        _font = std::move(font);
    } else {
        Log::Warning("The font file \"" + file.string() + "\" " +
                     (in ? "cannot be read as a font" : "is missing") +
                     "; world text is drawn with the built-in font.");
        _builtIn = true;
        _lineHeight = 12;
        _capHeight = kBuiltInCapHeight;
    }
    _atlas.SetPixels(_pixels);
}

DistanceFieldFont::~DistanceFieldFont() = default;

DistanceFieldFont& DistanceFieldFont::Default() {
    static std::mutex mutex;
    static std::unique_ptr<DistanceFieldFont> font;
    std::lock_guard lock(mutex);
    if (!font) font = std::make_unique<DistanceFieldFont>(Font::DefaultFile());
    return *font;
}

bool DistanceFieldFont::Reserve(int width, int height, int& x, int& y) {
    // Shelves: glyphs go left to right in rows as high as the highest glyph in them.
    if (_shelfX + width + 1 > kAtlasSize) {
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    if (_shelfY + height + 1 > kAtlasSize || width + 1 > kAtlasSize) return false;
    x = _shelfX;
    y = _shelfY;
    _shelfX += width + 1;
    _shelfHeight = std::max(_shelfHeight, height + 1);
    return true;
}

DistanceFieldFont::Glyph DistanceFieldFont::Bake(char32_t codepoint) {
    Glyph glyph;
    glyph.baked = true;
    const stbtt_fontinfo& info = _font->info;
    int glyphIndex = stbtt_FindGlyphIndex(&info, int(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, glyphIndex, &advance, &bearing);
    glyph.advance = float(advance) * _font->scale;
    int width = 0, height = 0, xOffset = 0, yOffset = 0;
    unsigned char* field =
        stbtt_GetGlyphSDF(&info, _font->scale, glyphIndex, kSpread, kOnEdge, kPixelDistanceScale,
                          &width, &height, &xOffset, &yOffset);
    if (!field) return glyph; // a blank (space): advance only
    _pixelsChanged = true;
    int atX = 0, atY = 0;
    if (!Reserve(width, height, atX, atY)) {
        if (!_full)
            Log::Warning("The world text atlas is full; glyphs not baked yet are left out.");
        _full = true;
        stbtt_FreeSDF(field, nullptr);
        return glyph;
    }
    // The field's rows run top to bottom, the atlas's bottom to top.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            _pixels[std::size_t(atY + height - 1 - row) * kAtlasSize + std::size_t(atX + column)]
                .a = field[row * width + column];
    stbtt_FreeSDF(field, nullptr);
    const float size = float(kAtlasSize);
    glyph.quad.min = {float(xOffset), -float(yOffset + height)};
    glyph.quad.max = {float(xOffset + width), -float(yOffset)};
    glyph.quad.uvMin = {float(atX) / size, float(atY) / size};
    glyph.quad.uvMax = {float(atX + width) / size, float(atY + height) / size};
    return glyph;
}

const DistanceFieldFont::Glyph& DistanceFieldFont::GlyphFor(char32_t codepoint) {
    Glyph& glyph = _glyphs[codepoint];
    if (!glyph.baked) glyph = Bake(codepoint);
    return glyph;
}

float DistanceFieldFont::AppendLine(std::string_view utf8, float baseline, std::vector<Quad>& out) {
    if (_builtIn) return AppendBuiltInLine(utf8, baseline, out);
    float pen = 0;
    char32_t previous = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t code = NextCodePoint(utf8, i);
        if (previous)
            pen += float(stbtt_GetCodepointKernAdvance(&_font->info, int(previous), int(code))) *
                   _font->scale;
        const Glyph& glyph = GlyphFor(code);
        if (glyph.quad.max.x > glyph.quad.min.x) {
            Quad quad = glyph.quad;
            quad.min += Vector2(pen, baseline);
            quad.max += Vector2(pen, baseline);
            out.push_back(quad);
        }
        pen += glyph.advance;
        previous = code;
    }
    if (_pixelsChanged) _atlas.SetPixels(_pixels);
    _pixelsChanged = false;
    return pen;
}

float DistanceFieldFont::AppendBuiltInLine(std::string_view text, float baseline,
                                           std::vector<Quad>& out) {
    // Its glyphs are pixel rectangles (y down from the top of the capitals), drawn from the
    // atlas's solid block.
    std::string line(text);
    _builtInScratch.resize(line.size() * 270 * 4 + 64);
    unsigned char colour[4] = {255, 255, 255, 255};
    const int quads = stb_easy_font_print(0, 0, line.data(), colour, _builtInScratch.data(),
                                          int(_builtInScratch.size() * sizeof(float)));
    const Vector2 solid(float(kSolidSize) * 0.5f / float(kAtlasSize));
    for (int q = 0; q < quads; ++q) {
        const float* corner = _builtInScratch.data() + std::size_t(q) * 16;
        const float* opposite = corner + 8; // the third of the four corners
        Quad quad;
        quad.min = {std::min(corner[0], opposite[0]),
                    baseline + kBuiltInCapHeight - std::max(corner[1], opposite[1])};
        quad.max = {std::max(corner[0], opposite[0]),
                    baseline + kBuiltInCapHeight - std::min(corner[1], opposite[1])};
        quad.uvMin = quad.uvMax = solid;
        out.push_back(quad);
    }
    return float(stb_easy_font_width(line.data()));
}

} // namespace engine
