#pragma once
// Changes values inside the text of a JSON document while every byte outside them stays as it was
// written, so a tool that edits a hand-written file keeps its layout, key order and spacing.
// New values are laid out in the file's own indentation.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// A place in a JSON document: object keys and array indices (as decimal text), outermost first.
using JsonPath = std::vector<std::string>;

std::string ToString(const JsonPath& path); // "/objects/0/components/1"

class JsonTextEdit {
public:
    struct Layout {
        std::size_t indent = 2; // spaces per level of a value spread over several lines
        std::size_t width =
            100; // a value that fits on its line within this many columns stays on it
        // Writes a number that is exactly a 32-bit float with the fewest digits that read back as
        // that float ("0.1" rather than "0.10000000149011612").
        bool shortFloats = true;
    };

    // Throws FormatException when the text is not one JSON value.
    explicit JsonTextEdit(std::string text);

    const std::string& Original() const { return _text; }

    // Replaces the value at path. When only the last key is missing from an object, the member is
    // added after the member named after (or after the last member when after is empty or absent).
    // Throws InvalidOperationException when the path leads nowhere or into, or around, a value
    // already set.
    void Set(const JsonPath& path, const nlohmann::json& value, const std::string& after = {});
    // Removes the element at path from its array, with the separator that goes with it, so the
    // elements around it keep their text. Throws InvalidOperationException when path names no
    // array element, or an array that values are appended to.
    void Remove(const JsonPath& path);
    // Appends values to the end of the array at path, each laid out like the array's elements.
    // Throws InvalidOperationException when path names no array, or one that loses elements.
    void Append(const JsonPath& path, const std::vector<nlohmann::json>& values);
    bool Empty() const { return _edits.empty(); }
    // Where the value at path starts in the original text, as a byte offset (for messages that
    // give a line). Throws InvalidOperationException when the path leads nowhere.
    std::size_t OffsetOf(const JsonPath& path) const;

    // The text with every Set applied.
    std::string Result(const Layout& layout) const;
    // The indentation step the text itself uses (its smallest indentation), 2 when there is none
    // or it is wider than 8.
    std::size_t DetectIndent() const;

    // A value as it would be written starting at column, on a line indented by indent.
    static std::string Format(const nlohmann::json& value, const Layout& layout, std::size_t indent,
                              std::size_t column);

private:
    struct Node {
        std::size_t begin = 0, end = 0; // the value's text, [begin, end)
        char kind = 'v';                // '{', '[' or 'v' for any other value
        std::vector<std::pair<std::string, std::size_t>> members; // key (empty in arrays), node
    };
    struct Edit {
        enum class Kind { Replace, AddMember, Append, Remove };
        std::size_t begin, end; // replaced text; begin == end for an added member
        std::size_t object;     // the object a member is added to, the array of Append/Remove
        std::string key;        // the added member's key
        nlohmann::json value;   // an array of the values for Append
        Kind kind = Kind::Replace;
        std::size_t element = 0; // the removed element's index
    };

    std::size_t Parse(std::size_t& pos);
    // The node at path, or throws InvalidOperationException.
    std::size_t NodeAt(const JsonPath& path) const;
    // Removals as replacements of text by nothing: a run of removed elements takes the separator
    // after it, or before it at the end of the array, or the whole inside of an emptied array.
    std::vector<Edit> RemovalRanges() const;
    std::string AppendText(const Edit& edit, const Layout& layout, std::size_t at) const;
    void SkipSpace(std::size_t& pos) const;
    void SkipString(std::size_t& pos) const;
    std::size_t IndentOfLine(std::size_t pos) const;
    // The text of an added member that starts at column at of the written text.
    std::string MemberText(const Edit& edit, const Layout& layout, std::size_t at) const;

    std::string _text;
    std::vector<Node> _nodes; // [0] is the document
    std::vector<Edit> _edits;
};

} // namespace engine
