/*
 * Builds an element tree from JSON and reports faults with the place where they occur. Load reads
 * the bytes and passes them to Parse with the file's name and folder. Parse checks the top-level
 * keys, has Reader build the root recursively, then attaches the style sheets to it. Reader looks
 * up each type in the Kinds table and applies name, classes, style and children in that order. A
 * fault throws out of the recursion, and the unique_ptrs release what was built so far.
 */
#include "engine/ui/LayoutFile.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Exception.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropdownField.h"
#include "engine/ui/Foldout.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RepeatButton.h"
#include "engine/ui/StyleSheet.h"
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <functional>
#include <sstream>

namespace engine {

namespace {

struct ElementKind {
    std::string_view type;
    // Gets an empty string when the element has no text. The entries that ignore it are the types
    // for which Element refuses a "text" key.
    std::function<std::unique_ptr<VisualElement>(std::string text)> make;
};

// For types with a default constructor and SetText; the other kinds need a lambda of their own.
template <class T> std::unique_ptr<VisualElement> WithText(std::string text) {
    auto element = std::make_unique<T>();
    element->SetText(std::move(text));
    return element;
}

// Built on the first call and shared afterwards. A new type needs an entry here and a larger array
// size; the error message lists the known types from the same table.
const std::array<ElementKind, 8>& Kinds() {
    static const std::array<ElementKind, 8> kinds{{
        {"VisualElement", [](std::string) { return std::make_unique<VisualElement>(); }},
        {"Label", &WithText<Label>},
        {"Button", &WithText<Button>},
        {"RepeatButton", &WithText<RepeatButton>},
        {"Toggle", [](std::string text) { return std::make_unique<Toggle>(std::move(text)); }},
        {"DropdownField",
         [](std::string text) {
             // Starts without choices and with nothing selected; a layout file has no key for
             // choices, so code must set them.
             return std::make_unique<DropdownField>(std::move(text), std::vector<std::string>{});
         }},
        {"Foldout", [](std::string text) { return std::make_unique<Foldout>(std::move(text)); }},
        {"ListView", [](std::string) { return std::make_unique<ListView>(); }},
    }};
    return kinds;
}

class Reader {
public:
    explicit Reader(const std::string& file) : _file(file) {}

    // path is the parent's path and is used for faults found before the element exists; later
    // faults use here, which includes the element itself.
    std::unique_ptr<VisualElement> Element(const nlohmann::json& data, const std::string& path) {
        if (!data.is_object()) Fail(path, "", "an element must be a JSON object");
        // Unknown keys are refused, so a misspelling such as "class" fails instead of being
        // ignored.
        for (const auto& [key, value] : data.items())
            if (key != "type" && key != "name" && key != "classes" && key != "text" &&
                key != "style" && key != "children")
                Fail(path, key, "unknown key (use type, name, classes, text, style or children)");
        std::string type = String(data, "type", path).value_or("VisualElement");
        const ElementKind* kind = nullptr;
        for (const ElementKind& candidate : Kinds())
            if (candidate.type == type) kind = &candidate;
        if (!kind) {
            std::string known;
            for (const ElementKind& candidate : Kinds())
                known += (known.empty() ? "" : ", ") + std::string(candidate.type);
            Fail(path, "type", "unknown element type \"" + type + "\" (known: " + known + ")");
        }
        std::optional<std::string> text = String(data, "text", path);
        // Tests for presence, not content: even an empty "text" is refused on these types.
        if (text && (type == "VisualElement" || type == "ListView"))
            Fail(path, "text", "a " + type + " has no text");
        std::unique_ptr<VisualElement> element = kind->make(text.value_or(""));
        if (auto name = String(data, "name", path)) element->SetName(*name);
        // An unnamed element appears under its type. Inside a root named DebugPanel, a label named
        // Title is "/DebugPanel/Title" and an unnamed one "/DebugPanel/Label".
        const std::string here = path + "/" + (element->name().empty() ? type : element->name());

        if (auto found = data.find("classes"); found != data.end()) {
            if (!found->is_array()) Fail(here, "classes", "must be a list of class names");
            for (const auto& className : *found) {
                if (!className.is_string()) Fail(here, "classes", "must be a list of class names");
                element->AddToClassList(className.get<std::string>());
            }
        }
        if (auto found = data.find("style"); found != data.end()) {
            if (!found->is_object()) Fail(here, "style", "must be an object of style properties");
            element->SetStyle([&](Style& style) {
                for (const auto& [property, value] : found->items()) {
                    if (!value.is_string() && !value.is_number())
                        Fail(here, "style." + property, "must be a text or a number");
                    try {
                        // A number is turned back into its JSON text, so 1 and "1" reach the style
                        // parser as the same string.
                        StyleSheet::ApplyDeclaration(style, property,
                                                     value.is_string() ? value.get<std::string>()
                                                                       : value.dump());
                    } catch (const FormatException& fault) {
                        // Rethrown as an AssetException, because the FormatException doesn't carry
                        // the file and element path passed here.
                        Fail(here, "style." + property, fault.what());
                    }
                }
            });
        }
        if (auto found = data.find("children"); found != data.end()) {
            if (!found->is_array()) Fail(here, "children", "must be a list of elements");
            // The child is complete, with its own subtree, before it is added. Children keep the
            // order of the file, and those of a foldout go into its content element.
            for (const auto& child : *found) element->Add(Element(child, here));
        }
        return element;
    }

    // Being noreturn, it lets callers go on without an else branch, as Element does when it uses
    // kind after the null check.
    [[noreturn]] void Fail(const std::string& path, const std::string& field,
                           const std::string& problem) const {
        throw AssetException(_file, path, field, problem);
    }

private:
    // Tells an absent key (nullopt) from an empty text. A value of another type, JSON null
    // included, is a fault.
    std::optional<std::string> String(const nlohmann::json& data, const char* key,
                                      const std::string& path) {
        auto found = data.find(key);
        if (found == data.end()) return std::nullopt;
        if (!found->is_string()) Fail(path, key, "must be a text");
        return found->get<std::string>();
    }

    // Held by reference, so the string passed in must outlive the reader; in Parse it is the
    // caller's argument.
    const std::string& _file;
};

} // namespace

std::unique_ptr<VisualElement> LayoutFile::Parse(std::string_view text, const std::string& file,
                                                 const std::filesystem::path& folder) {
    Reader reader(file);
    const nlohmann::json content = ParseJsonText(text, file);
    if (!content.is_object()) reader.Fail("", "", "a layout file must be a JSON object");
    for (const auto& [key, value] : content.items())
        if (key != "root" && key != "styleSheets")
            reader.Fail("", key, "unknown key (use root and styleSheets)");
    auto root = content.find("root");
    if (root == content.end())
        reader.Fail("", "root", "missing: a layout file needs a root element");
    std::unique_ptr<VisualElement> element = reader.Element(*root, "");
    if (auto sheets = content.find("styleSheets"); sheets != content.end()) {
        if (!sheets->is_array())
            reader.Fail("", "styleSheets", "must be a list of style sheet paths");
        for (const auto& sheet : *sheets) {
            if (!sheet.is_string())
                reader.Fail("", "styleSheets", "must be a list of style sheet paths");
            // A path in the list is joined to folder: "DebugPanel.uss" with folder "ui" loads
            // "ui/DebugPanel.uss". An absolute path replaces the folder. Sheets are attached in
            // list order.
            element->AddStyleSheet(std::make_shared<const StyleSheet>(
                StyleSheet::Load(folder / sheet.get<std::string>())));
        }
    }
    return element;
}

std::unique_ptr<VisualElement> LayoutFile::Load(const std::filesystem::path& path) {
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream stream(path, std::ios::binary);
    if (!stream) throw AssetException(path.generic_string(), "", "", "the file can't be read");
    std::ostringstream content;
    content << stream.rdbuf();
    return Parse(content.str(), path.generic_string(), path.parent_path());
}

} // namespace engine
