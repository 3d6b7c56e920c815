#pragma once
// The glyphs of the interface's font as a distance-field atlas, for text drawn in the world
// (TextMesh): each texel's alpha is the distance to the glyph's outline (0.5 on it, rising
// inside, 0 at kSpread pixels outside), so the "Text" shader draws edges that stay smooth at any
// size. Glyphs are baked on first use into one texture shared by every text. A font file that
// cannot be used falls back, as the overlay does, to the built-in bitmap font: its pixel quads
// map onto a solid block of the atlas, which the shader draws as filled.
#include "engine/math/Types.h"
#include "engine/render/Texture2D.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class DistanceFieldFont {
public:
    // The pixel height (ascent to descent) the glyphs are baked at, and how far the distance
    // reaches beyond an outline, in those pixels.
    static constexpr float kBakeSize = 48;
    static constexpr int kSpread = 8;

    // Reads file (a TrueType font); a file that is missing or no font is logged once as a
    // warning naming it, and the built-in font is used.
    explicit DistanceFieldFont(const std::filesystem::path& file);
    ~DistanceFieldFont();
    DistanceFieldFont(const DistanceFieldFont&) = delete;
    DistanceFieldFont& operator=(const DistanceFieldFont&) = delete;

    // The process-wide one, made from the interface's font file (Font::DefaultFile()).
    static DistanceFieldFont& Default();

    bool IsBuiltIn() const { return _builtIn; }

    // A glyph's quad: its corners in font pixels from the pen on the baseline (x right, y up)
    // and the atlas texture coordinates of those corners.
    struct Quad {
        Vector2 min{0, 0}, max{0, 0};
        Vector2 uvMin{0, 0}, uvMax{0, 0};
    };
    // Appends the quads of one line of UTF-8 text (no line breaks) with its pen starting at
    // x = 0 on the baseline y; returns the pen's x after the line. Bakes missing glyphs.
    float AppendLine(std::string_view utf8, float baseline, std::vector<Quad>& out);
    // The distance between baselines, and the height of a capital letter, in font pixels.
    float lineHeight() const { return _lineHeight; }
    float capHeight() const { return _capHeight; }
    // How much the atlas's alpha changes per font pixel across an outline (for outline widths).
    static constexpr float AlphaPerPixel() { return 128.0f / float(kSpread) / 255.0f; }

    // The atlas the quads' texture coordinates point into; its pixels change when a glyph is
    // baked (version() tells).
    Texture2D& atlas() { return _atlas; }

private:
    struct Glyph {
        bool baked = false;
        Quad quad; // at pen (0, 0)
        float advance = 0;
    };
    struct TrueType;

    const Glyph& GlyphFor(char32_t codepoint);
    Glyph Bake(char32_t codepoint);
    bool Reserve(int width, int height, int& x, int& y);
    float AppendBuiltInLine(std::string_view text, float baseline, std::vector<Quad>& out);

    std::unique_ptr<TrueType> _font;
    bool _builtIn = false;
    float _lineHeight = 12, _capHeight = 7;
    Texture2D _atlas;
    std::vector<Color32> _pixels; // the atlas's, edited here and handed over in one go
    std::unordered_map<char32_t, Glyph> _glyphs;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0; // where the next glyph goes
    bool _full = false;
    bool _pixelsChanged = false; // glyphs baked since the atlas last got the pixels
    std::vector<float> _builtInScratch;
};

} // namespace engine
