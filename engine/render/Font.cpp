/*
 * Loads a font file into a Dear ImGui atlas at several sizes, or falls back to the built-in face,
 * and measures and places text with the result. Measuring and layout both split text at line
 * breaks and take widths through LineWidth, which picks a face with FaceFor, so their results
 * agree. The process-wide font is created on first use from a file path that can be changed only
 * before then; a mutex guards both.
 */
#include "engine/render/Font.h"

#include "engine/core/Exception.h"
#include "engine/core/Log.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

namespace engine {

namespace {

// 36 px (the overlay's size) is baked exactly; other sizes scale down from the next larger bake
// by at most a third, which stays sharp with linear filtering.
constexpr float kBakedSizes[] = {18, 24, 36, 48, 72};

// Latin-1, dashes, quotes, bullet and ellipsis, the euro sign, arrows, the triangles a foldout
// or drop-down shows, and the check mark. Dear ImGui keeps the pointer, hence static storage.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0x20AC, 0x20AC, 0x2190,
                                    0x2193, 0x25B2, 0x25BC, 0x2713, 0x2713, 0};

// Checks only the four-byte signature, so a file that passes can still fail in the constructor's
// baking. memcmp is needed because the first tag contains zero bytes.
bool LooksLikeTrueType(const std::vector<char>& data) {
    if (data.size() < 12) return false;
    static constexpr const char* kTags[] = {"\x00\x01\x00\x00", "OTTO", "true", "ttcf"};
    return std::any_of(std::begin(kTags), std::end(kTags),
                       [&](const char* tag) { return std::memcmp(data.data(), tag, 4) == 0; });
}

struct DefaultFontState {
    std::mutex mutex;
    std::filesystem::path file = Font::kSystemFile;
    std::unique_ptr<Font> font;
};

DefaultFontState& DefaultState() {
    static DefaultFontState state;
    return state;
}

} // namespace

Font::Font(std::filesystem::path file)
    : _file(std::move(file)), _atlas(std::make_unique<ImFontAtlas>()) {
    std::ifstream in(_file, std::ios::binary);
    const bool opened = bool(in);
    if (opened) _data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!opened) {
        Log::Warning("The font file \"" + _file.string() +
                     "\" is missing; text is drawn with the built-in font.");
    } else if (!LooksLikeTrueType(_data)) {
        Log::Warning("The font file \"" + _file.string() +
                     "\" is not a TrueType font; text is drawn with the built-in font.");
    } else {
        for (float size : kBakedSizes) {
            ImFontConfig config;
            // The atlas reads straight from _data, which must therefore stay unchanged and outlive
            // it; _data is declared before _atlas and so is destroyed after it.
            config.FontDataOwnedByAtlas = false;
            config.OversampleH = 1;
            config.OversampleV = 1;
            config.PixelSnapH = true;
            ImFont* face = _atlas->AddFontFromMemoryTTF(_data.data(), int(_data.size()), size,
                                                        &config, kGlyphRanges);
            if (face) _faces.emplace_back(size, face);
        }
        // Only a complete set of faces and a successful build count; this return skips the
        // fallback that the three failure cases share.
        if (_faces.size() == std::size(kBakedSizes) && _atlas->Build()) return;
        Log::Warning("The font file \"" + _file.string() +
                     "\" cannot be read as a font; text is drawn with the built-in font.");
        // Clearing the atlas destroys its fonts, so the pointers in _faces must go too.
        _faces.clear();
        _atlas->Clear();
    }
    _builtIn = true;
    ImFont* face = _atlas->AddFontDefault();
    _faces.emplace_back(face->FontSize > 0 ? face->FontSize : 13.0f, face);
    _atlas->Build();
}

// Defined here because destroying the atlas needs the complete ImFontAtlas type, which the header
// only declares.
Font::~Font() = default;

Font& Font::Default() {
    DefaultFontState& state = DefaultState();
    // Held while the font is made, so threads racing for the first use get the same one. The
    // reference stays valid after unlocking, as the font is never replaced.
    std::lock_guard lock(state.mutex);
    if (!state.font) state.font = std::make_unique<Font>(state.file);
    return *state.font;
}

std::filesystem::path Font::DefaultFile() {
    DefaultFontState& state = DefaultState();
    std::lock_guard lock(state.mutex);
    return state.file;
}

void Font::SetDefaultFile(std::filesystem::path file) {
    DefaultFontState& state = DefaultState();
    std::lock_guard lock(state.mutex);
    if (state.font)
        throw InvalidOperationException(
            "The default font is already made from \"" + state.file.string() +
            "\"; set its file before the first text is measured or drawn.");
    state.file = std::move(file);
}

ImFont& Font::FaceFor(float fontSize) const {
    // Relies on _faces being sorted by size: 30 picks the 36 face, while 100 exceeds them all and
    // gets the 72 one scaled up. The constructor leaves at least one face.
    for (const auto& [size, face] : _faces)
        if (size >= fontSize) return *face;
    return *_faces.back().second;
}

float Font::LineWidth(std::string_view line, float fontSize) const {
    if (line.empty() || fontSize <= 0) return 0;
    // FLT_MAX and 0 mean no width limit and no wrapping.
    return FaceFor(fontSize)
        .CalcTextSizeA(fontSize, FLT_MAX, 0, line.data(), line.data() + line.size())
        .x;
}

Vector2 Font::MeasureText(std::string_view utf8, float fontSize) const {
    if (utf8.empty() || fontSize <= 0) return {0, 0};
    float width = 0;
    int lines = 0;
    std::size_t start = 0;
    while (true) {
        // A missing line break gives npos, which min turns into the text's end. A trailing break
        // counts as one more, empty line: "ab\n" at size 20 is 40 high.
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        width = std::max(width, LineWidth(utf8.substr(start, end - start), fontSize));
        ++lines;
        if (end == utf8.size()) break;
        start = end + 1;
    }
    return {width, LineHeight(fontSize) * float(lines)};
}

void Font::LayOut(Rect box, std::string_view text, float fontSize, TextAnchor anchor,
                  std::vector<PlacedLine>& out) const {
    out.clear();
    if (text.empty() || fontSize <= 0) return;
    // Needs TextAnchor's values to run row by row, three columns each: 5 gives column 2 and row 1,
    // right-aligned in the middle row.
    const int column = int(anchor) % 3, row = int(anchor) / 3;
    const float height =
        LineHeight(fontSize) * float(1 + std::count(text.begin(), text.end(), '\n'));
    // Two lines of size 20 centred in a box at y 10 with height 100 start at 10 + (100 - 40) / 2 =
    // 40. Text larger than the box spills over its edges.
    float y = row == 0   ? box.y
              : row == 1 ? box.y + (box.height - height) * 0.5f
                         : box.yMax() - height;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        const float width = LineWidth(line, fontSize);
        const float x = column == 0   ? box.x
                        : column == 1 ? box.x + (box.width - width) * 0.5f
                                      : box.xMax() - width;
        // Only the stored position is rounded; y keeps its fraction, so rounding errors do not add
        // up over the lines.
        out.push_back({start, line.size(), {std::floor(x), std::floor(y)}});
        y += LineHeight(fontSize);
        if (end == text.size()) break;
        start = end + 1;
    }
}

// May create the default font, after which SetDefaultFile throws.
Vector2 MeasureText(std::string_view utf8, float fontSize) {
    return Font::Default().MeasureText(utf8, fontSize);
}

float LineHeight(float fontSize) { return Font::Default().LineHeight(fontSize); }

} // namespace engine
