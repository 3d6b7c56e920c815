// Objects of catalogue classes inside saves: what the writer stores, what the reader builds from
// every encoding and from files of other versions of a class, and what it refuses.
#include "engine/core/Exception.h"
#include "engine/nrbf/KnownTypes.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/ValueJson.h"
#include "engine/nrbf/ValueText.h"
#include "engine/nrbf/Writer.h"
#include "tests/engine/nrbf/RecordBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace engine::nrbf::test {
namespace {

// The length of this name is part of an expected error. The header takes 17 bytes and the library
// record 1 + 4 + 1 + 59 = 65, so the class record in ProfileRecord starts at offset 82, which
// MemberOfTheWrongType quotes. Changing the text moves that offset.
constexpr std::string_view kGameLibrary =
    "game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// Must stay above kCatalog, whose initializer copies this name. Objects of one source file are
// initialized from top to bottom.
const TypeName kProfile{std::string(kGameLibrary), "game.Profile"};

// Declares one class with four members, one for each way a member behaves in these tests: a
// number, a string, a wider number and an untyped object.
class ProfileCatalog final : public ClassCatalog {
public:
    ClassDeclaration profile{kProfile,
                             {{"coins", FieldType::Int32},
                              {"name", FieldType::String},
                              {"played", FieldType::Int64},
                              {"extra", FieldType::Object}}};
    const ClassDeclaration* Find(std::string_view library, std::string_view type) const override {
        // Compares only the simple library name, so the version, culture and key token in a file
        // do not matter. The result points into this catalogue, so it must outlive the options and
        // reads that use it.
        return type == profile.name.type && SimpleLibraryName(library) == "game" ? &profile
                                                                                 : nullptr;
    }
};

const ProfileCatalog kCatalog;

ReadOptions WithProfiles() {
    ReadOptions options;
    // Stores only the address, which stays valid because kCatalog lives as long as the program.
    options.classes = &kCatalog;
    return options;
}

// Builds a complete instance with the members in declaration order. Tests that need a faulty one
// change members by index: 0 is coins and 1 is name.
ClassInstance Profile(std::int32_t coins, Value name, std::int64_t played, Value extra) {
    return {kProfile,
            {{"coins", FieldType::Int32, coins},
             {"name", FieldType::String, std::move(name)},
             {"played", FieldType::Int64, played},
             {"extra", FieldType::Object, std::move(extra)}}};
}

TEST(NrbfClassInstance, RoundTripsAsEntryValueInPackagesAndMemberSaves) {
    // Places instances as an entry value, inside a nested entry array, inside another instance and
    // as a MemberSave value, with null strings, an empty string and a null array element along the
    // way. The number 1234567890123 does not fit in 32 bits, so a truncated Int64 would show.
    const Value content = EntryArray{
        {"first", Profile(5, "Zo\u00eb", 1234567890123, EntryArray{{"inner", 1}})},
        {"package", EntryArray{{"nested", Profile(-1, nullptr, 0, Profile(7, "", -2, nullptr))}}},
        {"model", MemberSaveArray{MemberSave{"g", Profile(0, "", 1, 2.5f)}, std::nullopt}},
    };
    const auto bytes = Write(content);
    EXPECT_EQ(Read(bytes, WithProfiles()), content);
    // Like the formatter, the class metadata is written once; later instances refer to it.
    const std::string_view name = kProfile.type;
    const auto* begin = reinterpret_cast<const char*>(bytes.data());
    const std::string_view text(begin, bytes.size());
    std::size_t count = 0;
    // Searches the raw bytes for the class name. The content holds four instances, so a writer
    // that repeated the metadata would give a count of 4. The library string contains "game," but
    // not "game.Profile", so it adds nothing.
    for (std::size_t at = text.find(name); at != std::string_view::npos;
         at = text.find(name, at + 1))
        ++count;
    EXPECT_EQ(count, 1u);
}

TEST(NrbfClassInstance, WithoutACatalogueTheClassIsRejectedByName) {
    // Writing takes no catalogue, because each member of an instance carries its own type. Only
    // the read depends on one.
    const auto bytes = Write(EntryArray{{"p", Profile(1, "a", 2, nullptr)}});
    try {
        Read(bytes);
        // FAIL records the failure and returns from the test, so the handler below sees only what
        // Read throws.
        FAIL() << "read a class no catalogue declares";
    } catch (const FormatException& error) {
        EXPECT_NE(std::string(error.what())
                      .find("unknown type \"game.Profile\" from library \"game, Version=0.0.0.0"),
                  std::string::npos)
            << error.what();
    }
}

TEST(NrbfClassInstance, WriterRefusesWhatTheReaderWouldRefuse) {
    ClassInstance wrongType = Profile(1, "a", 2, nullptr);
    // The member still says Int32 while its value is now a string. The writer reports such misuse
    // as ArgumentException, while bad input data is a FormatException.
    wrongType.members[0].value = "five";
    EXPECT_THROW(Write(EntryArray{{"p", wrongType}}), ArgumentException);
    ClassInstance twice = Profile(1, "a", 2, nullptr);
    // The second member takes the name of the first, giving two members called coins.
    twice.members[1].name = "coins";
    EXPECT_THROW(Write(EntryArray{{"p", twice}}), ArgumentException);
}

TEST(NrbfClassInstance, JsonFormRoundTripsAndChecksMemberTypes) {
    const Value content = EntryArray{{"p", Profile(3, nullptr, 4, Vector3(1, 2, 3))}};
    // Neither call receives a catalogue, so the JSON itself has to carry the class name and the
    // member types.
    EXPECT_EQ(FromJson(ToJson(content)), content);
    EXPECT_EQ(ToText(Profile(3, "x", 4, nullptr)),
              "game.Profile{coins: 3, name: \"x\", played: 4L, extra: null}");
    nlohmann::json json = ToJson(content);
    // Replaces the 3 of coins with text and leaves its declared type alone, so the mismatch can
    // only be found by checking the value against the type.
    json["Entry[]"][0]["value"]["Class"]["members"][0]["value"] = "three";
    EXPECT_THROW(FromJson(json), FormatException);
}

// --- hand-built records: other versions of the class, other encodings, damaged data -----------

struct Member {
    const char* name;
    int binaryType;     // 0 primitive, 1 string, 2 object
    // The -1 is a placeholder that is never written, since ProfileRecord emits this byte only when
    // binaryType is 0.
    int primitive = -1; // for primitives
};

// Header; the library as id 2; the root (id 1) is a typed game.Profile record whose member values
// `values` writes.
std::vector<std::byte> ProfileRecord(std::vector<Member> members,
                                     std::function<void(RecordBuilder&)> values) {
    // The caller has to make `values` write exactly one value for each listed member, in the same
    // order. Nothing here checks that, and a wrong count shifts all the bytes after it.
    RecordBuilder b;
    b.Header(1)
        .Library(2, kGameLibrary)
        .U8(5)
        .I32(1)
        .Str("game.Profile")
        .I32(std::int32_t(members.size()));
    for (const Member& m : members) b.Str(m.name);
    // The format keeps names, binary types and extra type information in three separate runs, so
    // three loops are needed. For {coins, name} the bytes are both names, then 0 and 1, then a
    // single 8 for coins.
    for (const Member& m : members) b.U8(m.binaryType);
    for (const Member& m : members)
        if (m.binaryType == 0) b.U8(m.primitive);
    // The library id comes after the member types and refers to the library record written above.
    b.I32(2);
    values(b);
    return b.End().Take();
}

constexpr int kInt32 = 8;
const Member kCoins{"coins", 0, kInt32};
const Member kName{"name", 1};

struct ReadCase {
    std::string name;
    // A function, so the bytes are built when the case runs and not when the table is made.
    std::function<std::vector<std::byte>()> bytes;
    // Lists just the members present in the file, in stored order. Declared members that the file
    // lacks are not filled in with defaults.
    std::optional<ClassInstance> expected; // else `message` is part of the error
    std::string message = {};
    friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }
};

std::vector<ReadCase> ReadCases() {
    return {
        {"AnOlderFileLacksMembers",
         [] { return ProfileRecord({kCoins}, [](RecordBuilder& b) { b.I32(5); }); },
         ClassInstance{kProfile, {{"coins", FieldType::Int32, 5}}}},
        {"MembersTheClassNoLongerDeclaresAreSkipped",
         [] {
             // The unknown members still take up bytes: the 9 and the string "gone" must be
             // consumed, or the reader would take them for the value of name.
             return ProfileRecord(
                 {kCoins, {"bonus", 0, kInt32}, {"label", 1}, kName},
                 [](RecordBuilder& b) { b.I32(5).I32(9).String(3, "gone").String(4, "x"); });
         },
         ClassInstance{kProfile,
                       {{"coins", FieldType::Int32, 5}, {"name", FieldType::String, "x"}}}},
        {"NumbersWidenToTheDeclaredType",
         [] {
             // The file stores four bytes as Int32 while the class declares Int64. The result must
             // hold an int64_t of -7, with the sign kept.
             return ProfileRecord({{"played", 0, kInt32}}, [](RecordBuilder& b) { b.I32(-7); });
         },
         ClassInstance{kProfile, {{"played", FieldType::Int64, std::int64_t{-7}}}}},
        {"BoxedValueOfAnObjectMember",
         [] {
             // Binary type 2 announces a record instead of raw bytes, so the number arrives with
             // its own type tag and is then matched against the declared Int32.
             return ProfileRecord({{"coins", 2}}, [](RecordBuilder& b) { b.Boxed(4); });
         },
         ClassInstance{kProfile, {{"coins", FieldType::Int32, 4}}}},
        {"UntypedRecordStoresDeclaredPrimitivesRaw",
         [] {
             // Record type 3 has names but no types, so only the catalogue can tell that name is a
             // record and coins is four raw bytes. The members come in file order, not declaration
             // order, and the result keeps the file's order.
             return RecordBuilder()
                 .Header(1)
                 .Library(2, kGameLibrary)
                 .U8(3)
                 .I32(1)
                 .Str("game.Profile")
                 .I32(2)
                 .Str("name")
                 .Str("coins")
                 .I32(2)
                 .Null()
                 .I32(12)
                 .End()
                 .Take();
         },
         ClassInstance{kProfile,
                       {{"name", FieldType::String, nullptr}, {"coins", FieldType::Int32, 12}}}},
        {"UntypedRecordWithAnUndeclaredMember",
         [] {
             // A typed record lets the reader skip an unknown member. Here nothing says how many
             // bytes bonus takes, so the reader cannot find what follows and must refuse.
             return RecordBuilder()
                 .Header(1)
                 .Library(2, kGameLibrary)
                 .U8(3)
                 .I32(1)
                 .Str("game.Profile")
                 .I32(1)
                 .Str("bonus")
                 .I32(2)
                 .I32(1)
                 .End()
                 .Take();
         },
         std::nullopt, "class \"game.Profile\" stores member \"bonus\" without its type"},
        {"MemberOfTheWrongType",
         [] {
             // The value starts at offset 115: the record at 82 spends 22 bytes on type, id, class
             // name and count, 6 on the member name, 1 on its binary type and 4 on the library id.
             return ProfileRecord({{"coins", 1}}, [](RecordBuilder& b) { b.String(3, "five"); });
         },
         std::nullopt,
         "offset 115: member \"coins\" of the class \"game.Profile\" at offset 82 is String, which "
         "a field of type Int32 cannot "
         "hold"},
        {"NarrowingIsRefused",
         [] {
             // The two halves form the Int64 value 1, which would fit in an Int32. The refusal
             // rests on the stored type, not on the value.
             return ProfileRecord({{"coins", 0, 9}}, [](RecordBuilder& b) { b.I32(1).I32(0); });
         },
         std::nullopt, "is Int64, which a field of type Int32 cannot hold"},
        {"MemberStoredTwice",
         [] {
             // The two values differ, and neither the first nor the last one wins.
             return ProfileRecord({kCoins, kCoins}, [](RecordBuilder& b) { b.I32(1).I32(2); });
         },
         std::nullopt, "member \"coins\" of class \"game.Profile\" is stored twice"},
        {"ObjectThatHoldsItself",
         [] {
             // The root has id 1, so its only member refers back to the root.
             return ProfileRecord({{"extra", 2}}, [](RecordBuilder& b) { b.Ref(1); });
         },
         std::nullopt, "this object contains itself"},
        {"MemberCountBeyondTheData",
         [] {
             // Claims 2147483647 members with nothing but the end record behind it.
             return RecordBuilder()
                 .Header(1)
                 .Library(2, kGameLibrary)
                 .U8(5)
                 .I32(1)
                 .Str("game.Profile")
                 .I32(0x7fffffff)
                 .End()
                 .Take();
         },
         std::nullopt, "the member list of a class record"},
        {"ArraysOfTheClass",
         [] {
             // The array has length 0, so the refusal comes from its element type and not from an
             // element.
             return RecordBuilder()
                 .Header(1)
                 .Library(2, kGameLibrary)
                 .ClassArray(1, 0, "game.Profile", 2)
                 .End()
                 .Take();
         },
         std::nullopt, "arrays of game.Profile are not supported"},
        {"ObjectsNestedTooDeep",
         [] {
             return ProfileRecord({{"extra", 2}}, [](RecordBuilder& b) {
                 // Each new instance reuses the metadata of object 1 and is itself the extra
                 // member of the one before. The closing null gives the innermost instance its
                 // value.
                 for (int i = 0; i < 100; ++i) b.ClassWithId(10 + i, 1);
                 b.Null();
             });
         },
         std::nullopt, "nest deeper than 64 levels"},
    };
}

class NrbfClassRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(NrbfClassRead, BuildsTheDeclaredMembersOrFails) {
    const ReadCase& c = GetParam();
    // A case with an expected instance must read without an exception. One without must throw, and
    // its message is searched for a fragment.
    if (c.expected) {
        EXPECT_EQ(Read(c.bytes(), WithProfiles()), Value(*c.expected));
        return;
    }
    try {
        const Value read = Read(c.bytes(), WithProfiles());
        FAIL() << "read " << read;
    } catch (const FormatException& error) {
        EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Nrbf, NrbfClassRead, ::testing::ValuesIn(ReadCases()),
                         [](const auto& testCase) { return testCase.param.name; });

} // namespace
} // namespace engine::nrbf::test
