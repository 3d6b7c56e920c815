/*
 * Turns style sheet text into rules and checks selectors against elements. Parse hands the text to
 * Parser, which reads selectors and declarations by moving one position forward; ParseSelector and
 * ApplyDeclaration then interpret the pieces. These helpers throw FormatException without a
 * position, and Parser rethrows it as AssetException with the file and line. ApplyDeclaration and
 * TryParseColor need no Parser, so single declarations and colours can be read through the same
 * code.
 */
#include "engine/ui/StyleSheet.h"

#include "engine/core/Exception.h"
#include "engine/math/Color.h"
#include "engine/ui/VisualElement.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// The cast matters: std::isspace is undefined for negative char values, which bytes above 127
// become where char is signed.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> SplitWhitespace(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i > start) parts.push_back(text.substr(start, i - start));
    }
    return parts;
}

[[noreturn]] void Bad(std::string message) { throw FormatException(message); }

float ParseLength(std::string_view text, std::string_view property) {
    std::string_view number = text;
    // The size check leaves a bare "px" whole, so it fails as a number below instead of becoming
    // empty.
    if (number.size() > 2 && number.substr(number.size() - 2) == "px") number.remove_suffix(2);
    float value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole text must be used up: "12px" gives 12, but "12 px" leaves a space and "12em"
    // leaves letters, so both are refused. Negative numbers pass.
    if (error != std::errc{} || end != number.data() + number.size() || number.empty())
        Bad("\"" + std::string(text) + "\" is not a length for " + std::string(property));
    return value;
}

// Used for width and height; elsewhere "auto" reaches ParseLength and is refused because it is no
// number.
std::optional<float> ParseSize(std::string_view text, std::string_view property) {
    if (text == "auto") return std::nullopt;
    return ParseLength(text, property);
}

Color ParseColor(std::string_view text) {
    Color colour;
    if (StyleSheet::TryParseColor(text, colour)) return colour;
    Bad("\"" + std::string(text) +
        "\" is not a colour (use #rgb, #rrggbb, #rrggbbaa or a colour name)");
}

// One to four lengths in CSS order: all; vertical horizontal; top horizontal bottom; top right
// bottom left.
void ApplyBox(std::string_view value, std::string_view property, std::optional<float>& left,
              std::optional<float>& top, std::optional<float>& right,
              std::optional<float>& bottom) {
    auto parts = SplitWhitespace(value);
    if (parts.empty() || parts.size() > 4)
        Bad(std::string(property) + " takes one to four lengths, not \"" + std::string(value) +
            "\"");
    std::vector<float> v;
    // All parts are parsed before any side is assigned, so a bad length throws with the four
    // values unchanged.
    for (auto part : parts) v.push_back(ParseLength(part, property));
    switch (v.size()) {
    case 1:
        top = right = bottom = left = v[0];
        break;
    case 2:
        // "4px 8px" gives 4 above and below, 8 left and right.
        top = bottom = v[0];
        right = left = v[1];
        break;
    case 3:
        top = v[0];
        right = left = v[1];
        bottom = v[2];
        break;
    default:
        top = v[0];
        right = v[1];
        bottom = v[2];
        left = v[3];
        break;
    }
}

bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

// Reads a chain of .class and #name parts with nothing between them. "#Root.dark" gives the name
// Root, the class dark and specificity 1000 + 1 = 1001. A space or any other character where a
// part should begin is refused, so ".a .b" throws.
StyleSelector ParseSelector(std::string_view text) {
    StyleSelector selector;
    if (text.empty()) Bad("empty selector");
    std::size_t i = 0;
    while (i < text.size()) {
        char kind = text[i];
        if (kind != '.' && kind != '#')
            Bad("unsupported selector \"" + std::string(text) +
                "\" (only .class and #name, which may be joined like .a.b or #name.a)");
        std::size_t start = ++i;
        while (i < text.size() && IsIdentifierChar(text[i])) ++i;
        if (i == start)
            Bad("unsupported selector \"" + std::string(text) + "\" (a name is missing)");
        std::string identifier(text.substr(start, i - start));
        if (kind == '.') {
            selector.classes.push_back(std::move(identifier));
            selector.specificity += 1;
        } else {
            if (!selector.name.empty())
                Bad("selector \"" + std::string(text) + "\" names two elements");
            selector.name = std::move(identifier);
            selector.specificity += 1000;
        }
    }
    return selector;
}

// Walks the text, keeping the line number for messages.
class Parser {
public:
    // Keeps a view and a reference, so both the text and the file name must outlive the parser.
    Parser(std::string_view text, const std::string& file) : _text(text), _file(file) {}

    std::vector<StyleRule> Rules() {
        std::vector<StyleRule> rules;
        for (;;) {
            SkipSpaceAndComments();
            if (_at >= _text.size()) return rules;
            rules.push_back(Rule());
        }
    }

private:
    [[noreturn]] void Fail(int line, const std::string& problem) const {
        throw AssetException(_file, "", "", "line " + std::to_string(line) + ": " + problem);
    }

    // A step that may cross a line break must go through here, or later messages name the wrong
    // line.
    void Advance() {
        if (_text[_at] == '\n') ++_line;
        ++_at;
    }

    void SkipSpaceAndComments() {
        while (_at < _text.size()) {
            if (std::isspace(static_cast<unsigned char>(_text[_at]))) {
                Advance();
            } else if (_text.substr(_at, 2) == "/*") {
                int startLine = _line;
                // Steps past the opener first, so its star can't serve as the start of the closing
                // mark too.
                _at += 2;
                while (_at < _text.size() && _text.substr(_at, 2) != "*/") Advance();
                if (_at >= _text.size()) Fail(startLine, "comment is not closed with */");
                _at += 2;
            } else {
                return;
            }
        }
    }

    // Text up to one of the stop characters (comments skipped), trimmed.
    std::string ReadUntil(std::string_view stops) {
        std::string read;
        // The stop character is left unread, and running out of text ends the loop as well, so
        // callers must check _at before looking at _text[_at].
        while (_at < _text.size() && stops.find(_text[_at]) == std::string_view::npos) {
            if (_text.substr(_at, 2) == "/*") {
                SkipSpaceAndComments();
                // A comment becomes a space, so the words on either side of it don't join up.
                read += ' ';
                continue;
            }
            read += _text[_at];
            Advance();
        }
        return std::string(Trim(read));
    }

    StyleRule Rule() {
        StyleRule rule;
        // Rules has skipped blanks and comments already, so this is the line where the selector
        // starts.
        rule.line = _line;
        // Stopping at '}' and ';' too keeps a missing '{' from swallowing the text up to the next
        // block.
        std::string selectors = ReadUntil("{};");
        if (_at >= _text.size() || _text[_at] != '{')
            Fail(rule.line, "expected '{' after selector \"" + selectors + "\"");
        Advance();
        try {
            std::string_view rest = selectors;
            for (;;) {
                auto comma = rest.find(',');
                // Without a comma, substr takes the entire rest. A trailing comma leaves an empty
                // piece, which ParseSelector refuses.
                rule.selectors.push_back(ParseSelector(Trim(rest.substr(0, comma))));
                if (comma == std::string_view::npos) break;
                rest.remove_prefix(comma + 1);
            }
        } catch (const FormatException& fault) {
            Fail(rule.line, fault.what());
        }
        for (;;) {
            SkipSpaceAndComments();
            if (_at >= _text.size())
                Fail(rule.line, "rule \"" + selectors + "\" is not closed with '}'");
            if (_text[_at] == '}') {
                Advance();
                return rule;
            }
            // Also takes the ';' that ReadUntil left after the previous value, and lets repeated
            // ones pass.
            if (_text[_at] == ';') {
                Advance();
                continue;
            }
            int line = _line;
            std::string property = ReadUntil(":;{}");
            if (_at >= _text.size() || _text[_at] != ':')
                Fail(line, "expected ':' after property \"" + property + "\"");
            Advance();
            // A '}' may end the last value without a ';', and the next round then closes the rule.
            // If the text ends here and the value is accepted, the next round reports the unclosed
            // rule.
            std::string value = ReadUntil(";{}");
            if (_at < _text.size() && _text[_at] == '{')
                Fail(line, "expected ';' after the value of " + property);
            try {
                StyleSheet::ApplyDeclaration(rule.declarations, property, value);
            } catch (const FormatException& fault) {
                Fail(line, fault.what());
            }
        }
    }

    std::string_view _text;
    const std::string& _file;
    std::size_t _at = 0;
    int _line = 1;
};

} // namespace

// Each condition given must hold; an empty name or class list puts no limit on the element.
bool StyleSelector::Matches(const VisualElement& element) const {
    if (!name.empty() && element.name() != name) return false;
    for (const auto& className : classes)
        if (!element.ClassListContains(className)) return false;
    return true;
}

bool StyleSheet::TryParseColor(std::string_view text, Color& colour) {
    static constexpr std::array<std::pair<std::string_view, Color>, 12> names{{
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"clear", {0, 0, 0, 0}},
        {"transparent", {0, 0, 0, 0}},
    }};
    for (const auto& [name, value] : names)
        if (text == name) {
            colour = value;
            return true;
        }
    std::string hex(text);
    if (text.size() == 4 && text[0] == '#') {
        hex = "#";
        // Doubles each digit: "#fa0" becomes "#ffaa00".
        for (char c : text.substr(1)) hex += std::string(2, c);
    } else if (text.size() != 7 && text.size() != 9) {
        // Nothing but 7 or 9 characters, or the expanded short form, goes on to ParseHexColor, so
        // "#rgba" is refused.
        return false;
    }
    try {
        colour = ParseHexColor(hex);
        return true;
    } catch (const FormatException&) {
        // colour is assigned after ParseHexColor returns, so a failed call leaves the caller's
        // value alone.
        return false;
    }
}

// Each value is parsed before it is stored, so a fault leaves style as it was. Later declarations
// overwrite earlier ones: "padding: 4px" then "padding-left: 8px" gives 8 left and 4 elsewhere,
// while the reverse order gives 4 on every side.
void StyleSheet::ApplyDeclaration(Style& style, std::string_view property, std::string_view value) {
    property = Trim(property);
    value = Trim(value);
    if (value.empty()) Bad(std::string(property) + " has no value");
    // Maps a word to an enum through its number, so the numbers passed below must equal those of
    // DisplayStyle and FlexDirection. value_type takes the enum out of the optional. When no word
    // fits, the message lists the allowed ones.
    auto keyword = [&](auto& into, std::initializer_list<std::pair<std::string_view, int>> words) {
        for (const auto& [word, number] : words)
            if (value == word) {
                into = static_cast<typename std::decay_t<decltype(into)>::value_type>(number);
                return;
            }
        std::string allowed;
        for (const auto& [word, number] : words)
            allowed += (allowed.empty() ? "" : " or ") + std::string(word);
        Bad("\"" + std::string(value) + "\" is not a value of " + std::string(property) + " (use " +
            allowed + ")");
    };
    if (property == "display")
        keyword(style.display, {{"flex", 0}, {"none", 1}});
    else if (property == "flex-direction")
        keyword(style.flexDirection, {{"column", 0}, {"row", 1}});
    else if (property == "flex-grow")
        style.flexGrow = ParseLength(value, property);
    else if (property == "width")
        style.width = ParseSize(value, property);
    else if (property == "height")
        style.height = ParseSize(value, property);
    else if (property == "color")
        style.color = ParseColor(value);
    else if (property == "background-color")
        style.backgroundColor = ParseColor(value);
    else if (property == "font-size")
        style.fontSize = ParseLength(value, property);
    else if (property == "border-width")
        style.borderWidth = ParseLength(value, property);
    else if (property == "border-color")
        style.borderColor = ParseColor(value);
    else if (property == "padding")
        ApplyBox(value, property, style.paddingLeft, style.paddingTop, style.paddingRight,
                 style.paddingBottom);
    else if (property == "margin")
        ApplyBox(value, property, style.marginLeft, style.marginTop, style.marginRight,
                 style.marginBottom);
    else if (property == "padding-left")
        style.paddingLeft = ParseLength(value, property);
    else if (property == "padding-top")
        style.paddingTop = ParseLength(value, property);
    else if (property == "padding-right")
        style.paddingRight = ParseLength(value, property);
    else if (property == "padding-bottom")
        style.paddingBottom = ParseLength(value, property);
    else if (property == "margin-left")
        style.marginLeft = ParseLength(value, property);
    else if (property == "margin-top")
        style.marginTop = ParseLength(value, property);
    else if (property == "margin-right")
        style.marginRight = ParseLength(value, property);
    else if (property == "margin-bottom")
        style.marginBottom = ParseLength(value, property);
    else
        Bad("unknown property \"" + std::string(property) + "\"");
}

StyleSheet StyleSheet::Parse(std::string_view text, std::string file) {
    StyleSheet sheet;
    // Must be set before parsing, because Parser refers to this string for its messages.
    sheet._file = std::move(file);
    sheet._rules = Parser(text, sheet._file).Rules();
    return sheet;
}

StyleSheet StyleSheet::Load(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) throw AssetException(path.generic_string(), "", "", "the file can't be read");
    std::ostringstream content;
    content << stream.rdbuf();
    // The text may be a temporary, since the rules hold their own strings and numbers and no views
    // into it.
    return Parse(content.str(), path.generic_string());
}

} // namespace engine
