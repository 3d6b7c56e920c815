// The save-file decoder: any bytes either fail with the codec's own error or decode to a value
// that writes and reads back to the same value, and writes again to the same bytes; its JSON form
// (korvane-tool save dump, then save write) gives the same value again. Read with a
// class catalogue of one class holding every field kind, so class records are reached too.
#include "engine/core/Exception.h"
#include "engine/nrbf/KnownTypes.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/ValueJson.h"
#include "engine/nrbf/ValueText.h"
#include "engine/nrbf/Writer.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

using namespace engine::nrbf;

class SampleCatalog final : public ClassCatalog {
public:
    const ClassDeclaration* Find(std::string_view library, std::string_view type) const override {
        return SimpleLibraryName(library) == "fuzz" && type == _sample.name.type ? &_sample
                                                                                 : nullptr;
    }

private:
    ClassDeclaration _sample{
        {"fuzz, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", "fuzz.Sample"},
        {{"flag", FieldType::Boolean},
         {"count", FieldType::Int32},
         {"total", FieldType::Int64},
         {"ratio", FieldType::Single},
         {"exact", FieldType::Double},
         {"label", FieldType::String},
         {"payload", FieldType::Object}}};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const SampleCatalog catalog;
    ReadOptions options;
    options.classes = &catalog;
    Value value;
    try {
        value = Read(korvane::fuzz::AsBytes(data, size), options);
    } catch (const engine::Exception&) {
        return 0; // refused with the codec's error: what a damaged file should get
    }
    std::vector<std::byte> written;
    try {
        written = Write(value);
    } catch (const engine::Exception& error) {
        korvane::fuzz::Fail("a value the reader accepted cannot be written", error.what());
    }
    Value again;
    try {
        again = Read(written, options);
    } catch (const engine::Exception& error) {
        korvane::fuzz::Fail("the reader refuses what the writer wrote", error.what());
    }
    if (!(again == value))
        korvane::fuzz::Fail("written and read again, the value changed",
                            ToText(value) + "  became  " + ToText(again));
    if (Write(again) != written) korvane::fuzz::Fail("the same value was written as other bytes");
    Value fromJson;
    try {
        fromJson = FromJson(nlohmann::json::parse(ToJson(value).dump()));
    } catch (const engine::Exception& error) {
        korvane::fuzz::Fail("the JSON form of a decoded save cannot be read", error.what());
    }
    if (!(fromJson == value))
        korvane::fuzz::Fail("through its JSON form the decoded value changed",
                            ToText(value) + "  became  " + ToText(fromJson));
    return 0;
}
