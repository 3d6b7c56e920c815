// The JSON form of save values (korvane-tool save dump / save write): any text either fails with
// the project's own error or gives a value whose JSON form reads back to the same value, and
// which, written as a save file, reads back to the same value too.
#include "engine/core/Exception.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/ValueJson.h"
#include "engine/nrbf/ValueText.h"
#include "engine/nrbf/Writer.h"
#include "engine/reflect/JsonText.h"
#include "tests/fuzz/support/FuzzSupport.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

using namespace engine::nrbf;

// Declares every class the value holds as its first instance stores it, so the reader can read
// back what the writer wrote (the game's catalogue would know only the game's classes). Keyed by
// the library exactly as stored: the reader names an instance's class as its declaration does,
// so "game" and "game, Version=..." must stay two declarations for the value to come back equal.
class CatalogOfValue final : public ClassCatalog {
public:
    explicit CatalogOfValue(const Value& root) { Collect(root); }

    // False when two instances of one class hold different members: no formatter writes that,
    // and a reader takes the members its one declaration names (the others' are skipped), so
    // such a value cannot come back equal.
    bool OneLayoutPerClass() const { return _oneLayoutPerClass; }

    const ClassDeclaration* Find(std::string_view library, std::string_view type) const override {
        auto found = _classes.find({std::string(library), std::string(type)});
        return found == _classes.end() ? nullptr : &found->second;
    }

private:
    void Collect(const Value& value) {
        if (const auto* entries = value.GetOrNull<EntryArray>())
            for (const Entry& entry : *entries) Collect(entry.value);
        if (const auto* saves = value.GetOrNull<MemberSaveArray>())
            for (const auto& save : *saves)
                if (save) Collect(save->data);
        if (const auto* instance = value.GetOrNull<ClassInstance>()) {
            ClassDeclaration declaration{instance->type, {}};
            for (const ClassMember& member : instance->members)
                declaration.fields.push_back({member.name, member.type});
            auto [earlier, added] = _classes.emplace(
                std::pair{instance->type.library, instance->type.type}, declaration);
            if (!added && !SameFields(earlier->second, declaration)) _oneLayoutPerClass = false;
            for (const ClassMember& member : instance->members) Collect(member.value);
        }
    }

    static bool SameFields(const ClassDeclaration& a, const ClassDeclaration& b) {
        return std::equal(a.fields.begin(), a.fields.end(), b.fields.begin(), b.fields.end(),
                          [](const ClassField& x, const ClassField& y) {
                              return x.name == y.name && x.type == y.type;
                          });
    }

    std::map<std::pair<std::string, std::string>, ClassDeclaration> _classes;
    bool _oneLayoutPerClass = true;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parsed = engine::ParseJson(korvane::fuzz::AsText(data, size));
    const auto* json = std::get_if<nlohmann::json>(&parsed);
    if (!json) return 0;
    Value value;
    try {
        value = FromJson(*json);
    } catch (const engine::Exception&) {
        return 0;
    }

    Value fromItsJson;
    try {
        fromItsJson = FromJson(ToJson(value));
    } catch (const engine::Exception& error) {
        korvane::fuzz::Fail("the JSON form of a value cannot be read back", error.what());
    }
    if (!(fromItsJson == value))
        korvane::fuzz::Fail("through its JSON form the value changed",
                            ToText(value) + "  became  " + ToText(fromItsJson));

    std::vector<std::byte> written;
    try {
        written = Write(value);
    } catch (const engine::Exception&) {
        return 0; // `save write` reports what a save file cannot hold (a primitive root, ...)
    }
    const CatalogOfValue catalog(value);
    if (!catalog.OneLayoutPerClass()) return 0;
    ReadOptions options;
    options.classes = &catalog;
    Value read;
    try {
        read = Read(written, options);
    } catch (const engine::Exception& error) {
        korvane::fuzz::Fail("the reader refuses what the writer wrote", error.what());
    }
    if (!(read == value))
        korvane::fuzz::Fail("written as a save and read again, the value changed",
                            ToText(value) + "  became  " + ToText(read));
    return 0;
}
