/*
 * Covers three small value types that can be saved with an object: an ID with a GUID and a
 * user-defined name, a type known by strings, and a value that can be switched off. Holder gives
 * the JSON reader and writer an object to work on. A type is saved as its two names and looked up
 * in the registry again after loading.
 */
#include "engine/core/Guid.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/JsonWriter.h"
#include "korvane/Core/GUIDField.h"
#include "korvane/Core/Optional.h"
#include "korvane/Core/SerializableType.h"

#include <gtest/gtest.h>

namespace {

using korvane::Core::GUIDField;
using korvane::Core::Optional;
using korvane::Core::SerializableType;

struct Holder : engine::Object {
    GUIDField id;
    SerializableType type;
    Optional<int> limit;
    // The names given here are the JSON keys, and the tests below rely on "type".
    void Reflect(engine::Reflector& r) override {
        r.Field("id", id);
        r.Field("type", type);
        r.Field("limit", limit);
    }
};

TEST(GUIDFieldTest, HashIsTheFixedStringHash) {
    // The numbers are written out so that a change to the algorithm fails here; std::hash promises
    // no such fixed results.
    EXPECT_EQ(GUIDField::StringToHash(""), 371857150);
    EXPECT_EQ(GUIDField::StringToHash("abc"), 1099313834);
    GUIDField field;
    field.SetUserDefinedID("abc");
    EXPECT_EQ(field.GetHashCode(), 1099313834);
}

TEST(GUIDFieldTest, UserDefinedIdBecomesTheValueAndTheGuidIsKept) {
    GUIDField field = GUIDField::Default();
    std::string generated = field.Guid();
    EXPECT_TRUE(engine::IsGuidString(generated));
    EXPECT_EQ(field.Value(), generated);
    // "NO_ID" marks a field without a user-defined ID, and the value is then the GUID.
    EXPECT_EQ(field.UserDefinedId(), "NO_ID");

    field.SetUserDefinedID("level-1");
    EXPECT_EQ(field.Value(), "level-1");
    EXPECT_EQ(field.ToString(), "level-1");
    EXPECT_EQ(std::string(field), "level-1");
    EXPECT_EQ(field.Guid(), generated);
    // Copying keeps the identity: the GUID is carried over and no new one is generated.
    GUIDField copy(field);
    EXPECT_EQ(copy.Guid(), generated);
    EXPECT_TRUE(copy.UsingUserDefinedId());
}

TEST(GUIDFieldTest, ValidateFillsOnlyWhatIsEmpty) {
    GUIDField defaults = GUIDField::Default();
    GUIDField validated = defaults;
    validated.Validate();
    EXPECT_EQ(validated.Guid(), defaults.Guid());
    EXPECT_EQ(validated.UserDefinedId(), "NO_ID");

    // Validate has to leave a plainly constructed field with the "NO_ID" mark and a valid GUID,
    // which then serves as its value.
    GUIDField empty;
    empty.Validate();
    EXPECT_EQ(empty.UserDefinedId(), "NO_ID");
    EXPECT_TRUE(engine::IsGuidString(empty.Guid()));
    EXPECT_EQ(empty.Value(), empty.Guid());
}

TEST(SerializableTypeTest, ResolvesThroughTheRegistryAndCachesAFailure) {
    SerializableType type = SerializableType::DataAsset();
    EXPECT_EQ(type.TypeString(), "engine.DataAsset");
    EXPECT_EQ(type.AssemblyString(), "engine");
    EXPECT_EQ(type.ToString(), "SerializableType asm engine t engine.DataAsset");
    ASSERT_NE(type.Get(), nullptr);
    EXPECT_EQ(type.Get()->name, "DataAsset");
    EXPECT_EQ(SerializableType::Object().Get()->name, "Object");

    Holder holder;
    engine::JsonReadContext context{"test.asset.json", "holder", {}};
    // The names match no registered type, so loading succeeds and Get gives null.
    engine::JsonReader(
        nlohmann::json::parse(R"({"type": {"_type": "gone.Type", "_assembly": "gone"}})"), context)
        .Read(holder);
    EXPECT_EQ(holder.type.Get(), nullptr);
    EXPECT_EQ(holder.type.Get(), nullptr) << "a failed lookup stays failed";
}

TEST(SerializableTypeTest, SavingWritesTheNamesAndLoadingResolvesThemAgain) {
    Holder original;
    original.type = SerializableType::DataAsset();
    engine::JsonWriter writer([](const engine::Object&) { return nlohmann::json(); });
    nlohmann::json saved = writer.Write(original);
    EXPECT_EQ(saved["type"],
              nlohmann::json::parse(R"({"_type": "engine.DataAsset", "_assembly": "engine"})"));

    // The saved JSON has the two names and nothing of the resolved type, so this holder must do
    // the lookup itself.
    Holder loaded;
    engine::JsonReadContext context{"test.asset.json", "holder", {}};
    engine::JsonReader(saved, context).Read(loaded);
    ASSERT_NE(loaded.type.Get(), nullptr);
    EXPECT_EQ(loaded.type.Get()->name, "DataAsset");
}

TEST(OptionalTest, ActionRunsOnlyWhenEnabledAndTheValueConvertsEitherWay) {
    Optional<int> off;
    int calls = 0;
    off.IfEnabled([&](int) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(static_cast<bool>(off));
    // The value can be set and read while disabled; the flag affects IfEnabled and the conversion
    // to bool.
    off.value = 4;
    EXPECT_EQ(static_cast<int>(off), 4);

    Optional<int> on(7);
    on.IfEnabled([&](int value) { calls += value; });
    EXPECT_EQ(calls, 7);
    EXPECT_TRUE(static_cast<bool>(on));
}

} // namespace
