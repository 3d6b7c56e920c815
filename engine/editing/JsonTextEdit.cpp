/*
 * Edits JSON by splicing its text instead of writing the whole value out again. The constructor
 * maps the text into nodes that hold byte ranges; Set, Remove and Append look a path up in that
 * map and record an edit against the original offsets. Result then sorts the recorded edits,
 * copies the text between them unchanged and lays out the new values where they fall. Neither the
 * text nor the nodes change after construction, so offsets stay valid through a series of edits, a
 * path names a place in the original document, and Result can be called again after more edits.
 */
#include "engine/editing/JsonTextEdit.h"

#include "engine/core/Exception.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>

namespace engine {

using nlohmann::json;

// Keys are joined as they are, without escaping a "/" inside them, so the result suits messages
// and cannot be split back into a path.
std::string ToString(const JsonPath& path) {
    std::string text;
    for (const auto& token : path) text += "/" + token;
    return text.empty() ? "/" : text;
}

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Integers, and doubles that no float holds exactly, keep the text of dump. The double 0.1 is such
// a value, while 0.5 is exact and goes through the float branch. A whole float such as 2.0 comes
// out there as "2".
std::string NumberText(const json& value, bool shortFloats) {
    if (!value.is_number_float()) return value.dump();
    const double number = value.get<double>();
    if (shortFloats && std::isfinite(number) && double(float(number)) == number) {
        char buffer[32];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, float(number));
        std::string text(buffer, end);
        // Read the way a loader reads a float field: as a double, then narrowed.
        if (error == std::errc() && float(std::strtod(text.c_str(), nullptr)) == float(number))
            return text;
    }
    return value.dump();
}

// Writes a value on one line with a space after commas and colons, recursing so that nested
// numbers go through NumberText too. json keeps object keys sorted, so the members of a new object
// come out in key order.
std::string Compact(const json& value, bool shortFloats) {
    if (value.is_number()) return NumberText(value, shortFloats);
    if (value.is_array()) {
        std::string text = "[";
        for (std::size_t i = 0; i < value.size(); ++i)
            text += (i ? ", " : "") + Compact(value[i], shortFloats);
        return text + "]";
    }
    if (value.is_object()) {
        std::string text = "{";
        bool first = true;
        for (const auto& [key, element] : value.items()) {
            text += (first ? "" : ", ") + json(key).dump() + ": " + Compact(element, shortFloats);
            first = false;
        }
        return text + "}";
    }
    return value.dump();
}

} // namespace

// Validation comes first because Parse and SkipString index the text without checking for its end.
// The first node pushed is the whole document, which NodeAt and Set rely on when they start from
// node 0.
JsonTextEdit::JsonTextEdit(std::string text) : _text(std::move(text)) {
    if (!json::accept(_text)) throw FormatException("The text is not one JSON value.");
    std::size_t pos = 0;
    Parse(pos);
}

void JsonTextEdit::SkipSpace(std::size_t& pos) const {
    while (pos < _text.size() && IsSpace(_text[pos])) ++pos;
}

// Expects pos on the opening quote and leaves it just past the closing one. A backslash skips the
// character after it, so an escaped quote does not end the string.
void JsonTextEdit::SkipString(std::size_t& pos) const {
    for (++pos; _text[pos] != '"'; ++pos)
        if (_text[pos] == '\\') ++pos;
    ++pos;
}

// The text was accepted as JSON, so this only finds where each value lies.
std::size_t JsonTextEdit::Parse(std::size_t& pos) {
    SkipSpace(pos);
    // Children are pushed during the recursion and may move the vector's storage, so this node is
    // reached by its index each time and not through a reference held across the calls.
    const std::size_t index = _nodes.size();
    _nodes.push_back({pos, pos, 'v', {}});
    const char open = _text[pos];
    if (open == '{' || open == '[') {
        _nodes[index].kind = open;
        const char close = open == '{' ? '}' : ']';
        ++pos;
        SkipSpace(pos);
        while (_text[pos] != close) {
            std::string key;
            if (open == '{') {
                const std::size_t keyBegin = pos;
                SkipString(pos);
                key = json::parse(_text.substr(keyBegin, pos - keyBegin)).get<std::string>();
                SkipSpace(pos);
                ++pos; // ':'
            } else {
                // An element is stored under its position in decimal. Its own member is added
                // after its Parse returns, so the size is the index: the third element gets "2".
                key = std::to_string(_nodes[index].members.size());
            }
            const std::size_t child = Parse(pos);
            _nodes[index].members.emplace_back(std::move(key), child);
            SkipSpace(pos);
            if (_text[pos] == ',') {
                ++pos;
                SkipSpace(pos);
            }
        }
        ++pos;
    } else if (open == '"') {
        SkipString(pos);
    } else {
        // A number, true, false or null runs to the next space, comma or closing bracket, or to
        // the end of the text when it is the whole document.
        while (pos < _text.size() && !IsSpace(_text[pos]) && _text[pos] != ',' &&
               _text[pos] != ']' && _text[pos] != '}')
            ++pos;
    }
    _nodes[index].end = pos;
    return index;
}

std::size_t JsonTextEdit::OffsetOf(const JsonPath& path) const {
    return _nodes[NodeAt(path)].begin;
}

// Walks down from the document one token at a time. Array indices compare as text, so "1" matches
// where "01" does not; of duplicate keys the first one is found.
std::size_t JsonTextEdit::NodeAt(const JsonPath& path) const {
    std::size_t node = 0;
    for (const std::string& token : path) {
        const auto& members = _nodes[node].members;
        auto found = std::find_if(members.begin(), members.end(),
                                  [&](const auto& m) { return m.first == token; });
        if (found == members.end())
            throw InvalidOperationException("The JSON text has no value at " + ToString(path) +
                                            ".");
        node = found->second;
    }
    return node;
}

void JsonTextEdit::Remove(const JsonPath& path) {
    if (path.empty()) throw InvalidOperationException("Cannot remove the whole document.");
    const JsonPath arrayPath(path.begin(), path.end() - 1);
    const std::size_t array = NodeAt(arrayPath);
    if (_nodes[array].kind != '[')
        throw InvalidOperationException("The JSON text has no array element at " + ToString(path) +
                                        ".");
    const std::size_t element = NodeAt(path);
    // The element's number is found through its node, because the path holds it only as text.
    std::size_t index = 0;
    while (_nodes[array].members[index].second != element) ++index;
    // AppendText starts with a separator when the array had elements, and a removal could take
    // away what stands before it: removing element 0 of [1] and appending 2 would leave [, 2].
    for (const Edit& other : _edits)
        if (other.object == array && other.kind == Edit::Kind::Append)
            throw InvalidOperationException("The array at " + ToString(arrayPath) +
                                            " gets elements appended; it cannot also lose some.");
    Edit edit{_nodes[element].begin, _nodes[element].end, array, {}, {}, Edit::Kind::Remove, index};
    // The same element may be recorded twice; RemovalRanges drops the repeat.
    _edits.push_back(std::move(edit));
}

void JsonTextEdit::Append(const JsonPath& path, const std::vector<json>& values) {
    const std::size_t array = NodeAt(path);
    if (_nodes[array].kind != '[')
        throw InvalidOperationException("The JSON text has no array at " + ToString(path) + ".");
    for (const Edit& other : _edits)
        if (other.object == array && other.kind == Edit::Kind::Remove)
            throw InvalidOperationException("The array at " + ToString(path) +
                                            " loses elements; it cannot also get some appended.");
    const auto& members = _nodes[array].members;
    // The insertion point lies right after the last element, ahead of any line break before the
    // closing bracket, so that bracket keeps its place on its line.
    const std::size_t at =
        members.empty() ? _nodes[array].begin + 1 : _nodes[members.back().second].end;
    Edit edit{at, at, array, {}, json(values), Edit::Kind::Append};
    _edits.push_back(std::move(edit));
}

std::vector<JsonTextEdit::Edit> JsonTextEdit::RemovalRanges() const {
    std::map<std::size_t, std::vector<std::size_t>> removed; // array -> element indices
    for (const Edit& edit : _edits)
        if (edit.kind == Edit::Kind::Remove) removed[edit.object].push_back(edit.element);
    std::vector<Edit> ranges;
    for (auto& [array, indices] : removed) {
        std::sort(indices.begin(), indices.end());
        indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
        const auto& members = _nodes[array].members;
        auto begin = [&](std::size_t i) { return _nodes[members[i].second].begin; };
        auto end = [&](std::size_t i) { return _nodes[members[i].second].end; };
        for (std::size_t run = 0; run < indices.size();) {
            // Neighbouring indices are cut as one run, since their separate ranges could overlap
            // at the end of the array. Indices 1, 2 and 4 give the runs 1 to 2 and 4 alone.
            std::size_t last = run;
            while (last + 1 < indices.size() && indices[last + 1] == indices[last] + 1) ++last;
            const std::size_t a = indices[run], b = indices[last];
            Edit range{0, 0, array, {}, {}, Edit::Kind::Remove, a};
            // In [a, b, c], removing b cuts from the start of b to the start of c and leaves [a,
            // c]. Removing b and c cuts from the end of a to the end of c and leaves [a].
            if (b + 1 < members.size()) {
                range.begin = begin(a);
                range.end = begin(b + 1);
            } else if (a > 0) {
                range.begin = end(a - 1);
                range.end = end(b);
            } else {
                range.begin = _nodes[array].begin + 1;
                range.end = _nodes[array].end - 1;
            }
            ranges.push_back(range);
            run = last + 1;
        }
    }
    return ranges;
}

void JsonTextEdit::Set(const JsonPath& path, const json& value, const std::string& after) {
    if (path.empty()) throw InvalidOperationException("Cannot replace the whole document.");
    std::size_t node = 0;
    // Stays a Replace unless the loop finds the last key missing from an object.
    Edit edit{0, 0, 0, {}, value};
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto& members = _nodes[node].members;
        auto found = std::find_if(members.begin(), members.end(),
                                  [&](const auto& m) { return m.first == path[i]; });
        // A scalar has nothing below it, and a missing token is accepted only as the last one and
        // only in an object. An index past the end of an array is refused here; Append is the way
        // to add elements.
        if (_nodes[node].kind == 'v' ||
            (found == members.end() && (i + 1 < path.size() || _nodes[node].kind != '{')))
            throw InvalidOperationException("The JSON text has no value at " + ToString(path) +
                                            ".");
        if (found != members.end()) {
            node = found->second;
            continue;
        }
        // A new member of an object.
        edit.object = node;
        edit.key = path[i];
        edit.kind = Edit::Kind::AddMember;
        auto anchor = std::find_if(members.begin(), members.end(),
                                   [&](const auto& m) { return m.first == after; });
        // An anchor that is not found falls back to the last member. An empty object has none, so
        // the member goes right after its opening brace.
        if (anchor == members.end() && !members.empty()) anchor = members.end() - 1;
        edit.begin = edit.end =
            anchor == members.end() ? _nodes[node].begin + 1 : _nodes[anchor->second].end;
    }
    if (edit.key.empty()) {
        edit.begin = _nodes[node].begin;
        edit.end = _nodes[node].end;
    }
    for (const Edit& other : _edits) {
        // Removals and appends are checked against the other edits when the text is made.
        if (other.kind == Edit::Kind::Remove || other.kind == Edit::Kind::Append) continue;
        // Two replacements clash when their ranges intersect, a replacement and an added member
        // when the insertion point lies strictly inside the replaced text, and two added members
        // when object and key are the same. The strict bounds let a member be added directly after
        // one whose value was replaced, since that point equals the end of the replaced range.
        const bool clash =
            edit.key.empty()
                ? (edit.begin < other.end && other.begin < edit.end) ||
                      (!other.key.empty() && edit.begin < other.begin && other.begin < edit.end)
                : (other.key.empty() ? other.begin < edit.begin && edit.begin < other.end
                                     : other.object == edit.object && other.key == edit.key);
        if (clash)
            throw InvalidOperationException("The value at " + ToString(path) +
                                            " overlaps a value already changed.");
    }
    _edits.push_back(std::move(edit));
}

std::size_t JsonTextEdit::IndentOfLine(std::size_t pos) const {
    // The search starts before pos, so a line break at pos itself counts as the end of pos's own
    // line.
    const std::size_t lineStart = _text.rfind('\n', pos == 0 ? 0 : pos - 1);
    std::size_t begin = lineStart == std::string::npos || pos == 0 ? 0 : lineStart + 1;
    std::size_t end = begin;
    while (end < _text.size() && (_text[end] == ' ' || _text[end] == '\t')) ++end;
    return end - begin;
}

// Lines indented by 4, 8 and 12 spaces give 4. The first line of the text is not looked at, and
// blank lines or lines that start with a tab do not count.
std::size_t JsonTextEdit::DetectIndent() const {
    std::size_t smallest = 0;
    for (std::size_t pos = _text.find('\n'); pos != std::string::npos;
         pos = _text.find('\n', pos + 1)) {
        std::size_t spaces = 0;
        while (pos + 1 + spaces < _text.size() && _text[pos + 1 + spaces] == ' ') ++spaces;
        const bool blank = pos + 1 + spaces >= _text.size() || _text[pos + 1 + spaces] == '\n';
        if (spaces > 0 && !blank && (smallest == 0 || spaces < smallest)) smallest = spaces;
    }
    // Deeper than any indentation step: lines aligned under something rather than indented.
    return smallest == 0 || smallest > 8 ? 2 : smallest;
}

// The column says where the value starts, after its key if it has one, and decides whether it
// fits. The indent belongs to the line as a whole and places the closing bracket, so the two
// differ for a member.
std::string JsonTextEdit::Format(const json& value, const Layout& layout, std::size_t indent,
                                 std::size_t column) {
    std::string compact = Compact(value, layout.shortFloats);
    // With width 100 and inner 6, a compact text of 44 characters gives 50 and stays on its line
    // wherever it starts; one of 45 has to fit from its column.
    const std::size_t inner = indent + layout.indent;
    // A short value stays on its line even when the line is long already.
    if (!value.is_structured() || value.empty() || column + compact.size() <= layout.width ||
        inner + compact.size() <= layout.width / 2)
        return compact;
    const std::string pad(inner, ' ');
    const bool scalars =
        value.is_array() &&
        std::none_of(value.begin(), value.end(), [](const json& e) { return e.is_structured(); });
    if (scalars) {
        // Plain values fill their lines.
        std::string text = "[\n" + pad, line;
        for (std::size_t i = 0; i < value.size(); ++i) {
            std::string element =
                Compact(value[i], layout.shortFloats) + (i + 1 < value.size() ? "," : "");
            // The comma is counted with its element, and the 1 is the space before it. An element
            // too wide by itself still gets a line, since an empty line takes it unchecked.
            if (!line.empty() && inner + line.size() + 1 + element.size() > layout.width) {
                text += line + "\n" + pad;
                line.clear();
            }
            line += (line.empty() ? "" : " ") + element;
        }
        return text + line + "\n" + std::string(indent, ' ') + "]";
    }
    std::string text = value.is_array() ? "[\n" : "{\n";
    std::size_t i = 0;
    for (const auto& [key, element] : value.items()) {
        std::string prefix = value.is_array() ? "" : json(key).dump() + ": ";
        text += pad + prefix + Format(element, layout, inner, inner + prefix.size());
        text += ++i < value.size() ? ",\n" : "\n";
    }
    return text + std::string(indent, ' ') + (value.is_array() ? "]" : "}");
}

// The text goes in right after an existing value, so it starts with the separator and whatever
// followed that value still follows. Adding b after a in {"a": 1, "c": 3} inserts a comma, a space
// and the member.
std::string JsonTextEdit::MemberText(const Edit& edit, const Layout& layout, std::size_t at) const {
    const Node& object = _nodes[edit.object];
    std::string prefix = json(edit.key).dump() + ": ";
    if (object.members.empty())
        return prefix + Format(edit.value, layout, IndentOfLine(edit.begin), at + prefix.size());
    // Laid out like the object's first member: on its own line, or on the object's line.
    const std::size_t first = _nodes[object.members.front().second].begin;
    // Without a line break find returns npos, which is not less than first, so an object on one
    // line is recognised as such.
    const bool ownLines = _text.find('\n', object.begin) < first;
    const std::size_t indent = ownLines ? IndentOfLine(first) : IndentOfLine(edit.begin);
    const std::string separator = ownLines ? ",\n" + std::string(indent, ' ') : ", ";
    const std::size_t column = ownLines ? indent : at + separator.size();
    return separator + prefix + Format(edit.value, layout, indent, column + prefix.size());
}

std::string JsonTextEdit::AppendText(const Edit& edit, const Layout& layout, std::size_t at) const {
    const Node& array = _nodes[edit.object];
    if (array.members.empty()) {
        std::string text;
        for (const json& value : edit.value)
            text += (text.empty() ? "" : ", ") +
                    Format(value, layout, IndentOfLine(array.begin), at + text.size());
        return text;
    }
    // Laid out like the array's first element: on its own line, or on the array's line.
    const std::size_t first = _nodes[array.members.front().second].begin;
    const bool ownLines = _text.find('\n', array.begin) < first;
    const std::size_t indent = ownLines ? IndentOfLine(first) : IndentOfLine(edit.begin);
    const std::string separator = ownLines ? ",\n" + std::string(indent, ' ') : ", ";
    std::string text;
    std::size_t column = at;
    for (const json& value : edit.value) {
        column = ownLines ? indent : column + separator.size();
        const std::string written = Format(value, layout, indent, column);
        text += separator + written;
        const std::size_t newline = written.rfind('\n');
        // The next value starts where this one stopped: after a value of several lines, the column
        // is the length of its last line.
        column =
            newline == std::string::npos ? column + written.size() : written.size() - newline - 1;
    }
    return text;
}

std::string JsonTextEdit::Result(const Layout& layout) const {
    const std::vector<Edit> removals = RemovalRanges();
    // This check waits until now because Set and Remove may be called in either order, so neither
    // call could see the conflict every time.
    for (const Edit& range : removals)
        for (const Edit& other : _edits)
            if (other.kind != Edit::Kind::Remove && range.begin <= other.begin &&
                other.begin < range.end && !(other.kind == Edit::Kind::Append))
                throw InvalidOperationException(
                    "A value is changed inside an array element that is removed.");
    // These point into _edits and removals, which must both stay unchanged until the loop below is
    // done.
    std::vector<const Edit*> ordered;
    for (const Edit& edit : _edits)
        if (edit.kind != Edit::Kind::Remove) ordered.push_back(&edit);
    for (const Edit& range : removals) ordered.push_back(&range);
    // Insertions at the same offset, such as two members added after the same anchor, keep the
    // order of their calls, which an unstable sort could swap.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Edit* a, const Edit* b) { return a->begin < b->begin; });
    std::string text;
    std::size_t copied = 0;
    for (const Edit* edit : ordered) {
        text.append(_text, copied, edit->begin - copied);
        // The column in the text written so far, which earlier changes may have moved.
        const std::size_t lineStart = text.rfind('\n');
        const std::size_t at =
            lineStart == std::string::npos ? text.size() : text.size() - lineStart - 1;
        switch (edit->kind) {
        case Edit::Kind::Replace:
            text += Format(edit->value, layout, IndentOfLine(edit->begin), at);
            break;
        case Edit::Kind::AddMember:
            text += MemberText(*edit, layout, at);
            break;
        case Edit::Kind::Append:
            text += AppendText(*edit, layout, at);
            break;
        case Edit::Kind::Remove:
            break;
        }
        // An insertion ends where it begins and so skips nothing of the original; a removal writes
        // nothing and skips its whole range.
        copied = edit->end;
    }
    text.append(_text, copied);
    return text;
}

} // namespace engine
