// Encodings a formatter may write that our writer never produces: the reader must accept them.
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/ValueText.h"
#include "tests/engine/nrbf/RecordBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine::nrbf::test {
namespace {

struct EncodingCase {
    std::string name;
    // Has to define object 1, because the test names that id as the root.
    std::function<void(RecordBuilder&)> records; // between the header and MessageEnd
    Value expected;
    friend void PrintTo(const EncodingCase& c, std::ostream* out) { *out << c.name; }
};

const std::string kEntry = NameOf(KnownType::Entry).type;
const std::string kMemberSave = NameOf(KnownType::MemberSave).type;

// SystemClassWithMembers / ClassWithMembers: names only, primitive members raw as declared.
RecordBuilder& UntypedClass(RecordBuilder& b, int record, std::int32_t id, std::string_view type,
                            std::initializer_list<std::string_view> members) {
    // Stops after the names. For record type 3 the caller must add the library id next, while type
    // 2 has none, and then the member values follow in the order of the names.
    b.U8(record).I32(id).Str(type).I32(static_cast<std::int32_t>(members.size()));
    for (std::string_view member : members) b.Str(member);
    return b;
}

std::vector<EncodingCase> Cases() {
    return {
        {"StringsReferencedAgain",
         [](RecordBuilder& b) {
             // The first entry defines strings 4 and 5 along with the class metadata of -3. The
             // second entry reuses all three by id.
             b.SavingLibrary(2).EntryArray(1, 2, 2).EntryClass(-3, 2).String(4, "k").String(5, "v");
             b.ClassWithId(-6, -3).Ref(4).Ref(5);
         },
         EntryArray{{"k", "v"}, {"k", "v"}}},
        {"ForwardReferencesInAnyOrder",
         [](RecordBuilder& b) {
             // Objects 20 and 10 are used before their records appear, and their ids do not
             // ascend, so references can be resolved only once the later records are known.
             b.SavingLibrary(2).EntryArray(1, 2, 2).EntryClass(-3, 2).String(4, "a").Ref(20);
             b.ClassWithId(-5, -3).String(6, "b").Ref(10);
             b.String(20, "late").EntryArray(10, 0, 2);
         },
         EntryArray{{"a", "late"}, {"b", EntryArray{}}}},
        {"EntriesByReference",
         [](RecordBuilder& b) {
             // The array element is itself a reference, and entry 7 follows as a separate record
             // after the array.
             b.SavingLibrary(2).EntryArray(1, 1, 2).Ref(7).EntryClass(7, 2).String(8, "k").Boxed(3);
         },
         EntryArray{{"k", 3}}},
        {"MembersInAnotherOrder",
         [](RecordBuilder& b) {
             b.SavingLibrary(2).EntryArray(1, 1, 2);
             // Spells out the entry class by hand with value before key. The types 2 and 1 and the
             // two values follow that swapped order, so the reader must match members by name.
             b.U8(5).I32(-3).Str(kEntry).I32(2).Str("value").Str("key").U8(2).U8(1).I32(2);
             b.Boxed(9).String(4, "k");
         },
         EntryArray{{"k", 9}}},
        {"UntypedClassRecords",
         [](RecordBuilder& b) {
             b.SavingLibrary(2).EntryArray(1, 1, 2);
             UntypedClass(b, 3, -3, kEntry, {"key", "value"}).I32(2).String(4, "n").Ref(5);
             // A system class has no library id, so the list members follow the names directly: a
             // reference to the items, then size 2 and version 7 as raw numbers.
             UntypedClass(b, 2, 5, NameOf(KnownType::IntList).type, {"_items", "_size", "_version"})
                 .Ref(6)
                 .I32(2)
                 .I32(7);
             b.U8(15).I32(6).I32(2).U8(8).I32(10).I32(20);
             // No class uses this library. It must be accepted without changing the result.
             b.Library(8, "engine, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null");
         },
         EntryArray{{"n", IntList({10, 20}, 2, 7)}}},
        {"UntypedSurrogateVector",
         [](RecordBuilder& b) {
             b.SavingLibrary(2)
                 .Library(3, kEngineLibrary)
                 .EntryArray(1, 1, 2)
                 .EntryClass(-4, 2)
                 .String(5, "v")
                 .Ref(6);
             // The components are stored as z = 3, y = 2, x = 1 and still have to give Vector3(1,
             // 2, 3).
             UntypedClass(b, 3, 6, "engine.Vector3", {"z", "y", "x"}).I32(3).F32(3).F32(2).F32(1);
         },
         EntryArray{{"v", engine::Vector3(1, 2, 3)}}},
        {"ListItemsAsBinaryArrays",
         [](RecordBuilder& b) {
             b.SavingLibrary(2).EntryArray(1, 2, 2).EntryClass(-3, 2).String(4, "s").Ref(5);
             b.ClassWithId(-6, -3).String(7, "b").Ref(8);
             // The size is 1 while array 9 has two slots, so the list holds just "x" and keeps 2
             // as the length of its array.
             UntypedClass(b, 2, 5, NameOf(KnownType::StringList).type,
                          {"_items", "_size", "_version"})
                 .Ref(9)
                 .I32(1)
                 .I32(1);
             UntypedClass(b, 2, 8, NameOf(KnownType::BoolList).type,
                          {"_items", "_size", "_version"})
                 .Ref(10)
                 .I32(2)
                 .I32(5);
             // SingleOffset with lower bound 0, String elements; then Single, Boolean elements.
             b.U8(7).I32(9).U8(3).I32(1).I32(2).I32(0).U8(1).String(11, "x").Null();
             // The items are true, false, true. With _size 2 the list holds the first two, and the
             // third slot survives only in the array length 3.
             b.U8(7).I32(10).U8(0).I32(1).I32(3).U8(0).U8(1).U8(1).U8(0).U8(1);
         },
         EntryArray{{"s", StringList({"x"}, 2, 1)}, {"b", BoolList({true, false}, 3, 5)}}},
        {"ObjectArrayOfMemberSavesWithNullRuns",
         [](RecordBuilder& b) {
             // The runs fill the five slots as 2 + 1 + 2: nulls at 0 and 1, the reference at 2,
             // nulls at 3 and 4. The array is declared as plain objects, so only its elements show
             // that it holds member saves.
             b.U8(16).I32(1).I32(5).Nulls256(2).Ref(2).Nulls(2).MvvmLibrary(3);
             b.KeyValueClass(2, KnownType::MemberSave, 3).String(4, "g").BoxedSingle(0.5f);
         },
         MemberSaveArray{std::nullopt, std::nullopt, MemberSave{"g", 0.5f}, std::nullopt,
                         std::nullopt}},
        {"OneObjectReferencedTwiceIsCopied",
         [](RecordBuilder& b) {
             // Both entries point to array 9. A Value has no shared identity, so each entry is
             // expected to hold the full content.
             b.SavingLibrary(2).EntryArray(1, 2, 2).EntryClass(-3, 2).String(4, "a").Ref(9);
             b.ClassWithId(-5, -3).String(6, "b").Ref(9);
             b.EntryArray(9, 1, 2).ClassWithId(-10, -3).String(11, "x").Boxed(1);
         },
         EntryArray{{"a", EntryArray{{"x", 1}}}, {"b", EntryArray{{"x", 1}}}}},
        {"StringRoot", [](RecordBuilder& b) { b.String(1, "solo"); }, Value("solo")},
    };
}

class ReaderEncodings : public ::testing::TestWithParam<EncodingCase> {};

// Adds the header and the end record around each case. Read gets no options, so these encodings
// must work with the default ones.
TEST_P(ReaderEncodings, AreReadAsTheSameContent) {
    RecordBuilder bytes;
    bytes.Header(1);
    GetParam().records(bytes);
    bytes.End();
    EXPECT_EQ(Read(bytes.Take()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Nrbf, ReaderEncodings, ::testing::ValuesIn(Cases()),
                         [](const auto& testCase) { return testCase.param.name; });

} // namespace
} // namespace engine::nrbf::test
