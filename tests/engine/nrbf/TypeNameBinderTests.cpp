/*
 * Checks a custom type name binder on both sides of the format: Write asks it which names to
 * store, and Read asks it which known type a stored name means. The tests write one shared value
 * through a renaming binder, then search the raw bytes, read them back with the same binder, or
 * read them without it. The round trip works only because the binder's two methods undo each
 * other. For a type it does not rename the binder returns nullopt, and the value must still
 * survive.
 */
#include "engine/core/Exception.h"
#include "engine/nrbf/KnownTypes.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/TypeNameBinder.h"
#include "engine/nrbf/ValueText.h"
#include "engine/nrbf/Writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine::nrbf::test {
namespace {

const TypeName kOldEntry{"OldGame.Saving, Version=1.2.0.0, Culture=neutral, PublicKeyToken=null",
                         "OldGame.SaveEntry"};
const TypeName kOtherVector{
    "UnityEngine.CoreModule, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
    "UnityEngine.Vector3"};

// Stores entries and vectors under the names an older build used, and reads those names back.
class RenamingBinder : public TypeNameBinder {
public:
    // Matches on the type name alone, so the library stored beside it does not matter. The name is
    // recorded before the matching, so names that get nullopt are listed too.
    std::optional<TypeName> BindToType(std::string_view library,
                                       std::string_view type) const override {
        seen.push_back({std::string(library), std::string(type)});
        if (type == kOldEntry.type) return NameOf(KnownType::Entry);
        if (type == kOtherVector.type) return NameOf(KnownType::Vector3);
        return std::nullopt;
    }
    // Compares library and type together, unlike BindToType, so only the exact current names are
    // replaced.
    std::optional<TypeName> BindToName(const TypeName& type) const override {
        if (type == NameOf(KnownType::Entry)) return kOldEntry;
        if (type == NameOf(KnownType::Vector3)) return kOtherVector;
        return std::nullopt;
    }
    // Mutable because BindToType is const yet has to record its calls.
    mutable std::vector<TypeName> seen;
};

// Names are stored as plain contiguous text, so a byte search finds them. The view gets its size
// explicitly, so zero bytes in the stream do not end the search early.
bool Contains(const std::vector<std::byte>& bytes, std::string_view text) {
    const auto* begin = reinterpret_cast<const char*>(bytes.data());
    return std::string_view(begin, bytes.size()).find(text) != std::string_view::npos;
}

// Holds both renamed types and one list that the binder leaves alone, so each path through it is
// taken.
const Value kContent = EntryArray{{"position", engine::Vector3(1, 2, 3)}, {"counts", IntList{4}}};

TEST(NrbfTypeNameBinder, RenamesEveryTypeTheWriterStores) {
    RenamingBinder binder;
    const auto bytes = Write(kContent, {.binder = &binder});
    EXPECT_TRUE(Contains(bytes, kOldEntry.type));
    EXPECT_TRUE(Contains(bytes, kOldEntry.library));
    EXPECT_TRUE(Contains(bytes, kOtherVector.type));
    // A current name still in the bytes would mean that some record was written without asking the
    // binder.
    EXPECT_FALSE(Contains(bytes, "korvane.Saving.Runtime"));
    EXPECT_FALSE(Contains(bytes, "engine.Vector3"));
}

TEST(NrbfTypeNameBinder, MapsStoredNamesBackWhenReading) {
    RenamingBinder binder;
    const auto bytes = Write(kContent, {.binder = &binder});
    EXPECT_EQ(Read(bytes, {.binder = &binder}), kContent);
    // The binder answers nullopt for this list class, so its entry in `seen` proves that the
    // reader asked.
    const TypeName list{std::string(kSystemLibrary), NameOf(KnownType::IntList).type};
    EXPECT_NE(std::find(binder.seen.begin(), binder.seen.end(), list), binder.seen.end())
        << "system classes are offered to the binder too";
}

TEST(NrbfTypeNameBinder, WithoutItTheStoredNamesAreUnknown) {
    RenamingBinder binder;
    const auto bytes = Write(kContent, {.binder = &binder});
    try {
        Read(bytes);
        FAIL() << "read without the binder";
    } catch (const FormatException& e) {
        // The expected text stops after the library's short name, so its version and the rest are
        // not part of the check.
        EXPECT_NE(std::string(e.what()).find(
                      "unknown type \"OldGame.SaveEntry\" from library \"OldGame.Saving"),
                  std::string::npos)
            << e.what();
    }
}

} // namespace
} // namespace engine::nrbf::test
