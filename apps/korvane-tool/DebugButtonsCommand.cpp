/*
 * Collects the static methods that carry a debug button attribute and stores their names in the
 * DebugPanel settings asset. Run lists the methods, then takes the existing settings text or a
 * fresh one through WithEntries, which checks it and replaces the one list field. The file is
 * touched only after the whole new text has been built, so a broken settings file ends the command
 * with nothing written. Faults in the file's content travel as BrokenSettings, whose message
 * already holds file and line.
 */
#include "DebugButtonsCommand.h"

#include "engine/app/ExitCode.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Exception.h"
#include "engine/core/Guid.h"
#include "engine/editing/JsonTextEdit.h"
#include "engine/platform/ReplaceFile.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "korvane/Debug/DebugPanelButtonAttribute.h"
#include "korvane/Debug/DebugPanelProjectSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace tool {

namespace {

using korvane::Debug::DebugPanelButtonAttribute;
using korvane::Debug::DebugPanelProjectSettings;
using korvane::Debug::SerializableMethodInfo;

constexpr const char* kSettingsFile = "settings/DebugPanel.asset.json";
constexpr const char* kListField = "_staticBindedMethods";

// Thrown within this file only and caught in Run, which prints the message as it stands.
struct BrokenSettings {
    std::string message;
};

// Keeps the registry's order, which therefore is also the order of the printed lines and of the
// written entries.
std::vector<const engine::StaticMethod*> MarkedOperations() {
    std::vector<const engine::StaticMethod*> marked;
    for (const engine::StaticMethod* method : engine::MethodRegistry::StaticMethods())
        if (method->GetAttribute<DebugPanelButtonAttribute>()) marked.push_back(method);
    return marked;
}

// The method must carry the attribute, as it is dereferenced untested; MarkedOperations returns
// only such methods. An empty panel name is shown as "any panel", an empty path as the method's
// own name.
std::string Describe(const engine::StaticMethod& method) {
    const DebugPanelButtonAttribute& attribute = *method.GetAttribute<DebugPanelButtonAttribute>();
    std::string panel = attribute.debugPanelName.empty()
                            ? std::string("any panel")
                            : fmt::format("panel \"{}\"", attribute.debugPanelName);
    return fmt::format("{} {}.{}: {}, tab \"{}\", \"{}\"", method.libraryName, method.typeFullName,
                       method.name, panel, attribute.tab,
                       attribute.path.empty() ? method.name : attribute.PathText());
}

// 1-based line of a top-level key's text, or 1 when it is not there.
std::size_t LineOfKey(const std::string& text, std::string_view key) {
    // A plain text search for the quoted key, which takes the first match wherever it stands. With
    // two line breaks before the match the result is 3.
    const std::size_t at = text.find(fmt::format("\"{}\"", key));
    if (at == std::string::npos) return 1;
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + at, '\n'));
}

// Checks that the text is a DebugPanel settings asset the game would load.
void CheckSettings(const std::string& text, const nlohmann::json& content,
                   const std::string& shown) {
    if (!content.is_object())
        throw BrokenSettings{fmt::format("{}:1: not a settings asset (a JSON object)", shown)};
    const engine::TypeInfo* expected = engine::TypeRegistry::Find<DebugPanelProjectSettings>();
    auto type = content.find("type");
    // A missing "type", one that is not a string and an unknown name all give null here, so the
    // single comparison below refuses them together with a wrong type.
    const engine::TypeInfo* named = type != content.end() && type->is_string()
                                        ? engine::TypeRegistry::FindByName(type->get<std::string>())
                                        : nullptr;
    if (named != expected)
        throw BrokenSettings{fmt::format("{}:{}: \"type\" must be \"{}\"", shown,
                                         LineOfKey(text, "type"), expected->name)};
    // The object is thrown away: reading into it serves only to raise the faults that loading
    // these fields would raise.
    DebugPanelProjectSettings settings;
    engine::JsonReadContext context{shown, "DebugPanel", {}};
    try {
        engine::JsonReader(content, context).Read(settings, {"type", "guid"});
    } catch (const engine::AssetException& error) {
        const std::string& field = error.field();
        // Cuts a nested field down to its top-level key, the only kind LineOfKey looks for:
        // "_staticBindedMethods[2].type" becomes "_staticBindedMethods". The line reported is then
        // where the list starts, not the entry's own.
        const std::string key = field.substr(0, field.find_first_of(".["));
        throw BrokenSettings{fmt::format("{}:{}: {}", shown, LineOfKey(text, key), error.what())};
    }
}

// The three names are the whole entry. Renaming a method, its type or its library thus leaves a
// stale entry until this command runs again.
nlohmann::json EntriesOf(const std::vector<const engine::StaticMethod*>& methods) {
    nlohmann::json entries = nlohmann::json::array();
    for (const engine::StaticMethod* method : methods) {
        entries.push_back({{"assembly", method->libraryName},
                           {"type", method->typeFullName},
                           {"method", method->name}});
    }
    return entries;
}

// A settings file with nothing listed yet, for a content folder that has none.
std::string FreshSettings() {
    // Doubled braces are how fmt writes a literal brace. Each call makes a new guid, so two fresh
    // texts differ.
    return fmt::format("{{\n  \"type\": \"{}\",\n  \"guid\": \"{}\"\n}}\n",
                       engine::TypeRegistry::Find<DebugPanelProjectSettings>()->name,
                       engine::NewGuidString());
}

// The settings text with the entries in place of the listed ones.
std::string WithEntries(const std::string& text, const std::string& shown,
                        const nlohmann::json& entries) {
    try {
        // The check runs before the edit, so the edit below only meets a text that parses and has
        // the right type.
        CheckSettings(text, engine::ParseJsonText(text, shown), shown);
    } catch (const engine::AssetException& error) {
        throw BrokenSettings{error.what()}; // a syntax fault names the line itself
    }
    engine::JsonTextEdit edit(text);
    edit.Set({kListField}, entries, "guid");
    engine::JsonTextEdit::Layout layout;
    // Takes over the indentation the file already uses, so the new list matches its surroundings.
    layout.indent = edit.DetectIndent();
    return edit.Result(layout);
}

} // namespace

int Run(const DebugButtonsCommand& command, std::ostream& out, std::ostream& errors) {
    const std::vector<const engine::StaticMethod*> methods = MarkedOperations();
    for (const engine::StaticMethod* method : methods) out << Describe(*method) << "\n";

    const std::filesystem::path file = std::filesystem::path(command.assetsDir) / kSettingsFile;
    const std::string shown = kSettingsFile;
    std::string text;
    std::string written;
    try {
        // A fresh text goes through the same check and edit as one read from disk.
        text = std::filesystem::exists(file) ? engine::ReadTextFile(file, shown) : FreshSettings();
        written = WithEntries(text, shown, EntriesOf(methods));
    } catch (const BrokenSettings& broken) {
        errors << broken.message << "\n";
        return engine::kExitBadInput;
    } catch (const engine::AssetException& error) {
        errors << error.what() << "\n"; // names the file itself (an unreadable one)
        return engine::kExitBadInput;
    } catch (const engine::Exception& error) {
        errors << shown << ": " << error.what() << "\n";
        return engine::kExitBadInput;
    }
    // Equal text alone is not enough: a fresh text has no file behind it yet and must still be
    // written.
    if (written == text && std::filesystem::exists(file)) {
        out << shown << ": already lists these " << methods.size() << " operations\n";
        return engine::kExitOk;
    }
    // The error is dropped because a folder that could not be made shows up as a failed write just
    // below, which is reported.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    const engine::ReplaceFileResult replaced = engine::ReplaceFile(file, written);
    if (!replaced) {
        errors << file.string() << ": cannot be written: " << replaced.detail << "\n";
        return engine::kExitFailed;
    }
    out << shown << ": wrote " << methods.size() << " operations\n";
    return engine::kExitOk;
}

} // namespace tool
