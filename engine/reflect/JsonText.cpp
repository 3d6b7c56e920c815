#include "engine/reflect/JsonText.h"

#include "engine/reflect/ContentDepth.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

using nlohmann::json;

bool IsPlainKey(const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

// "[json.exception.parse_error.101] parse error at line 1, column 8: syntax error ..." becomes
// "syntax error ...": the position is given again in our own words.
std::string LibraryDetail(const nlohmann::detail::exception& fault) {
    const std::string message = fault.what();
    if (auto column = message.find(", column "); column != std::string::npos)
        if (auto colon = message.find(": ", column); colon != std::string::npos)
            return message.substr(colon + 2);
    if (auto bracket = message.find("] "); bracket != std::string::npos)
        return message.substr(bracket + 2);
    return message;
}

// Builds the value with the library's DOM builder and keeps the path of the value being read, so
// a fault names its field as well as its position.
class TrackingParser {
public:
    TrackingParser(json& root, std::string_view text, int maxDepth)
        : _dom(root, false), _text(text), _maxDepth(maxDepth) {}

    bool null() { return Leaf(_dom.null()); }
    bool boolean(bool value) { return Leaf(_dom.boolean(value)); }
    bool number_integer(json::number_integer_t value) { return Leaf(_dom.number_integer(value)); }
    bool number_unsigned(json::number_unsigned_t value) {
        return Leaf(_dom.number_unsigned(value));
    }
    bool number_float(json::number_float_t value, const std::string& text) {
        return Leaf(_dom.number_float(value, text));
    }
    bool string(std::string& value) { return Leaf(_dom.string(value)); }
    bool binary(json::binary_t& value) { return Leaf(_dom.binary(value)); }
    bool start_object(std::size_t size) {
        if (!Deeper()) return false;
        _frames.push_back({});
        return _dom.start_object(size);
    }
    bool key(std::string& key) {
        _frames.back().key = key;
        return _dom.key(key);
    }
    bool end_object() { return Closed(_dom.end_object()); }
    bool start_array(std::size_t size) {
        if (!Deeper()) return false;
        _frames.push_back(Frame{.array = true, .index = 0, .key = {}});
        return _dom.start_array(size);
    }
    bool end_array() { return Closed(_dom.end_array()); }

    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& fault) {
        if (_tooDeep) return false;
        // A number the library cannot hold arrives here complete (the position is just past it);
        // naming where it starts points the reader at it.
        const bool outOfRange = fault.id == 406;
        if (outOfRange)
            position = position >= lastToken.size() ? position - lastToken.size() + 1 : 1;
        JsonTextFault result;
        Locate(position, result);
        result.field = Path();
        const std::string at =
            "at line " + std::to_string(result.line) + ", column " + std::to_string(result.column);
        result.problem =
            outOfRange
                ? "number out of range " + at + ": " + lastToken + " is beyond what a double holds"
                : "not valid JSON: parse error " + at + ": " + LibraryDetail(fault);
        _fault = std::move(result);
        return false;
    }

    JsonTextFault TakeFault() { return std::move(_fault); }

private:
    struct Frame {
        bool array = false;
        std::size_t index = 0; // of the element being read, in an array
        std::string key;       // of the member being read, in an object
    };

    // Stops the parse before the tree grows past the limit: the parsed value is copied, compared
    // and printed recursively, so no deeper tree may exist. `_position` is not known here; the
    // bytes up to the bracket are found again by counting brackets outside strings.
    bool Deeper() {
        if (static_cast<int>(_frames.size()) < _maxDepth) return true;
        JsonTextFault result;
        Locate(OpeningBracket(_maxDepth + 1), result);
        // The path would be as deep as the text; the line and column say where it is.
        result.problem = "the JSON nests deeper than " + std::to_string(_maxDepth) +
                         " levels of arrays and objects at line " + std::to_string(result.line) +
                         ", column " + std::to_string(result.column);
        _fault = std::move(result);
        _tooDeep = true;
        return false;
    }

    // One past the offset of the first bracket that opens level `level` (what Locate counts).
    std::size_t OpeningBracket(int level) const {
        int depth = 0;
        for (std::size_t i = 0; i < _text.size(); ++i) {
            switch (_text[i]) {
            case '"':
                for (++i; i < _text.size() && _text[i] != '"'; ++i)
                    if (_text[i] == '\\') ++i;
                break;
            case '[':
            case '{':
                if (++depth == level) return i + 1;
                break;
            case ']':
            case '}':
                --depth;
                break;
            default:
                break;
            }
        }
        return _text.size();
    }

    // A value has been read: an array moves to its next element; an object has no member in
    // progress until the next key.
    bool Leaf(bool result) {
        if (_frames.empty()) return result;
        Frame& frame = _frames.back();
        if (frame.array)
            ++frame.index;
        else
            frame.key.clear();
        return result;
    }
    bool Closed(bool result) {
        _frames.pop_back();
        return Leaf(result);
    }

    std::string Path() const {
        std::string path;
        for (const Frame& frame : _frames) {
            if (frame.array) {
                path += "[" + std::to_string(frame.index) + "]";
            } else if (IsPlainKey(frame.key)) {
                path += (path.empty() ? "" : ".") + frame.key;
            } else if (!frame.key.empty()) {
                path += "[" + json(frame.key).dump() + "]";
            }
        }
        return path;
    }

    // `position` counts the bytes the library consumed, the offending one included, as its own
    // messages do; at the end of the text it is one past the last byte.
    void Locate(std::size_t position, JsonTextFault& fault) const {
        const std::string_view consumed = _text.substr(0, std::min(position, _text.size()));
        fault.line =
            1 + static_cast<std::size_t>(std::count(consumed.begin(), consumed.end(), '\n'));
        const std::size_t lastBreak = consumed.rfind('\n');
        const std::size_t lineStart = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
        fault.column = std::max<std::size_t>(1, position - lineStart);
    }

    nlohmann::detail::json_sax_dom_parser<json> _dom;
    std::string_view _text;
    int _maxDepth;
    std::vector<Frame> _frames;
    JsonTextFault _fault;
    bool _tooDeep = false;
};

} // namespace

std::variant<nlohmann::json, JsonTextFault> ParseJson(std::string_view text, int maxDepth) {
    json root;
    TrackingParser parser(root, text, maxDepth);
    if (json::sax_parse(text.begin(), text.end(), &parser)) return root;
    return parser.TakeFault();
}

} // namespace engine
