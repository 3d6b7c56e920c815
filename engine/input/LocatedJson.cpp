#include "engine/input/LocatedJson.h"

#include "engine/core/Exception.h"

#include <vector>

namespace engine {

namespace {

using Json = nlohmann::json;

// Builds the document with the library's own builder and keeps, beside it, the path of the value
// being read, so that a fault can name its field.
class PathTrackingBuilder {
public:
    PathTrackingBuilder(Json& root, const std::string& text, const std::string& shownName)
        : _builder(root), _text(text), _shownName(shownName) {}

    bool null() { return Value() && _builder.null(); }
    bool boolean(bool value) { return Value() && _builder.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return Value() && _builder.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Value() && _builder.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const std::string& text) {
        return Value() && _builder.number_float(value, text);
    }
    bool string(std::string& value) { return Value() && _builder.string(value); }
    bool binary(Json::binary_t& value) { return Value() && _builder.binary(value); }
    bool start_object(std::size_t size) {
        Value();
        _open.push_back({false, 0, {}});
        return _builder.start_object(size);
    }
    bool key(std::string& name) {
        _open.back().key = name;
        return _builder.key(name);
    }
    bool end_object() {
        _open.pop_back();
        return _builder.end_object();
    }
    bool start_array(std::size_t size) {
        Value();
        _open.push_back({true, 0, {}});
        return _builder.start_array(size);
    }
    bool end_array() {
        _open.pop_back();
        return _builder.end_array();
    }

    [[noreturn]] bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& fault) {
        throw AssetException(_shownName, "", FaultPath(),
                             "not valid JSON at " + Place(position) + ": " + Reason(fault));
    }

private:
    struct Container {
        bool array;
        std::size_t count; // values started so far (arrays)
        std::string key;   // the key being read (objects)
    };

    bool Value() {
        if (!_open.empty() && _open.back().array) ++_open.back().count;
        return true;
    }

    // The value under way when the parser stopped: in the innermost array that is the next
    // element, in every outer one the element that holds it.
    std::string FaultPath() const {
        std::string path;
        for (std::size_t i = 0; i < _open.size(); ++i) {
            const Container& c = _open[i];
            if (c.array) {
                const bool innermost = i + 1 == _open.size();
                path += "[" + std::to_string(innermost ? c.count : c.count - 1) + "]";
            } else if (!c.key.empty()) {
                path += (path.empty() ? "" : ".") + c.key;
            }
        }
        return path;
    }

    std::string Place(std::size_t position) const {
        std::size_t line = 1, lineStart = 0;
        for (std::size_t i = 0; i < position && i < _text.size(); ++i)
            if (_text[i] == '\n') ++line, lineStart = i + 1;
        return "line " + std::to_string(line) + ", column " + std::to_string(position - lineStart);
    }

    // The library's text without its exception id and its own position.
    static std::string Reason(const nlohmann::detail::exception& fault) {
        std::string text = fault.what();
        if (auto close = text.find("] "); text.starts_with("[json.exception.") && close != std::string::npos)
            text.erase(0, close + 2);
        if (text.starts_with("parse error"))
            if (auto colon = text.find(": "); colon != std::string::npos) text.erase(0, colon + 2);
        return text;
    }

    nlohmann::detail::json_sax_dom_parser<Json> _builder;
    const std::string& _text;
    const std::string& _shownName;
    std::vector<Container> _open;
};

} // namespace

Json ParseLocatedJson(const std::string& text, const std::string& shownName) {
    Json root;
    PathTrackingBuilder builder(root, text, shownName);
    Json::sax_parse(text, &builder);
    return root;
}

} // namespace engine
