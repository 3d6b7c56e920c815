#pragma once
// The font all 2D text is drawn with: DejaVu Sans baked at a few pixel sizes into one Dear ImGui
// atlas on the CPU (no GL needed), so what layouts measure without a window is exactly what the
// GL overlay draws. A size between the baked ones is drawn from the next larger bake, scaled down.
#include "engine/math/Rect.h"
#include "engine/math/Types.h"
#include "engine/render/TextAnchor.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace engine {

class Font {
public:
    static constexpr const char* kSystemFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Reads and bakes file. A file that is missing or is no TrueType font is logged as a warning
    // naming it, and the font falls back to Dear ImGui's built-in one so the game still shows text.
    explicit Font(std::filesystem::path file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The process-wide font, made from DefaultFile() on first use.
    static Font& Default();
    // The file Default() is made from: kSystemFile unless SetDefaultFile chose another.
    static std::filesystem::path DefaultFile();
    // Must come before the first Default(); afterwards it throws InvalidOperationException.
    static void SetDefaultFile(std::filesystem::path file);

    const std::filesystem::path& file() const { return _file; }
    // True when the file could not be used.
    bool IsBuiltIn() const { return _builtIn; }

    // Width of the widest line and height of all lines (0, 0 for an empty text).
    Vector2 MeasureText(std::string_view utf8, float fontSize) const;
    float LineHeight(float fontSize) const { return fontSize; }
    float LineWidth(std::string_view line, float fontSize) const;

    // One line of a text placed in a box: its bytes in the text and its top left corner.
    struct PlacedLine {
        std::size_t offset = 0, length = 0;
        Vector2 position{0, 0};
    };
    // Places each line of text in box by anchor (whole pixels); out is reused, so a frame's text
    // layout allocates nothing once warm.
    void LayOut(Rect box, std::string_view text, float fontSize, TextAnchor anchor,
                std::vector<PlacedLine>& out) const;

    // For the GL overlay: the baked face that draws fontSize, and the atlas holding every face.
    ImFont& FaceFor(float fontSize) const;
    ImFontAtlas& atlas() const { return *_atlas; }

private:
    std::filesystem::path _file;
    std::vector<char> _data; // the file's bytes, which the atlas reads but doesn't own
    std::unique_ptr<ImFontAtlas> _atlas;
    std::vector<std::pair<float, ImFont*>> _faces; // by baked size, smallest first
    bool _builtIn = false;
};

// Font::Default()'s metrics.
Vector2 MeasureText(std::string_view utf8, float fontSize);
float LineHeight(float fontSize);

} // namespace engine
