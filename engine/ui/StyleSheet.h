#pragma once
// A style sheet: rules whose selectors pick elements by class (".hidden") or name
// ("#ContentContainer"), or both (".tab.selected", "#Root.dark"), each with a block of
// declarations. Comma-separated selectors share a block. A more specific selector wins (a name
// outweighs any number of classes); between equals the later rule wins.
//
//   /* the debug panel */
//   .hidden { display: none; }
//   #TabsContainer, .debug-panel-horizontal { flex-direction: row; }
//   .debug-panel-button { color: #ffffff; background-color: #303030; font-size: 14px; padding: 4px
//   8px; }
//
// Properties: display (flex | none), flex-direction (row | column), flex-grow, width, height
// (pixels or auto), color, background-color (#rgb, #rrggbb, #rrggbbaa or a colour name),
// font-size, padding, margin (one to four lengths, as in CSS), padding-left/-top/-right/-bottom and
// the same for margin, border-width (one length, every side) and border-color. Lengths are
// numbers with an optional "px".
#include "engine/ui/Style.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class VisualElement;

struct StyleSelector {
    std::string name;                 // empty: any name
    std::vector<std::string> classes; // all of them must be on the element
    int specificity = 0;

    bool Matches(const VisualElement& element) const;
};

struct StyleRule {
    std::vector<StyleSelector> selectors;
    Style declarations;
    int line = 0;
};

class StyleSheet {
public:
    // Parses text; file names the source in errors. A fault throws AssetException naming the
    // file and "line N: " followed by what is wrong.
    static StyleSheet Parse(std::string_view text, std::string file = "<style sheet>");
    // Reads and parses a file; an unreadable file throws AssetException too.
    static StyleSheet Load(const std::filesystem::path& path);

    // One declaration ("font-size", "12px") applied to style; a fault throws FormatException with
    // what is wrong (the layout file reads inline styles with it).
    static void ApplyDeclaration(Style& style, std::string_view property, std::string_view value);

    // A colour as sheets write it: #rgb, #rrggbb, #rrggbbaa or a name ("red", "yellow", ...).
    static bool TryParseColor(std::string_view text, Color& colour);

    const std::vector<StyleRule>& rules() const { return _rules; }
    const std::string& file() const { return _file; }

private:
    std::vector<StyleRule> _rules;
    std::string _file;
};

} // namespace engine
