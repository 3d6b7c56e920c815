// Damaged, foreign and hostile data: every case is a FormatException that says what is wrong
// and where, never a crash, a hang or an oversized allocation.
#include "engine/core/Exception.h"
#include "engine/nrbf/Reader.h"
#include "tests/engine/nrbf/GoldenSaves.h"
#include "tests/engine/nrbf/RecordBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine::nrbf::test {
namespace {

struct ErrorCase {
    std::string name;
    // Called inside the test, so cases that load a golden file touch the disk only when they run.
    std::function<std::vector<std::byte>()> bytes;
    std::string message; // a part of the expected message
    friend void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }
};

// Header, the records, MessageEnd.
std::function<std::vector<std::byte>()> Stream(std::function<void(RecordBuilder&)> records,
                                               std::int32_t root = 1) {
    // Captures by value because the returned function runs long after the parameters of Stream are
    // gone.
    return [=] {
        RecordBuilder b;
        b.Header(root);
        records(b);
        b.End();
        return b.Take();
    };
}

// An Entry[] of one entry with key "k" whose value is what `value` writes.
std::function<std::vector<std::byte>()> EntryValue(std::function<void(RecordBuilder&)> value) {
    return Stream([=](RecordBuilder& b) {
        // Fixes the offsets that several cases quote: the array starts at 100, the entry at 162
        // and its key at 230. The key record takes 1 + 4 + 1 + 1 = 7 bytes, so the value starts at
        // 237.
        b.SavingLibrary(2).EntryArray(1, 1, 2).EntryClass(-3, 2).String(4, "k");
        value(b);
    });
}

const std::string kIntList = NameOf(KnownType::IntList).type;

std::vector<ErrorCase> Cases() {
    return {
        {"UnknownClass", Stream([](RecordBuilder& b) {
             // The library is the one that real entries use and the class has no members, so the
             // type name alone causes the refusal.
             b.SavingLibrary(2).EntryArray(1, 1, 2).U8(5).I32(-3).Str("Evil.Payload").I32(0).I32(2);
         }),
         "unknown type \"Evil.Payload\" from library \"korvane.Saving.Runtime, Version=0.0.0.0"},
        {"UnknownArrayElementClass", Stream([](RecordBuilder& b) {
             // The array is empty, so the element class must be checked even when no element would
             // ever be built.
             b.Library(2, "Other, Version=1.0.0.0").ClassArray(1, 0, "Other.Thing", 2);
         }),
         "unknown type \"Other.Thing\" from library \"Other, Version=1.0.0.0\" in the element type "
         "of a BinaryArray"},
        {"UnknownSystemClass", Stream([](RecordBuilder& b) {
             // Record type 4 carries no library id. The mscorlib in the message is implied by the
             // record type.
             b.U8(4).I32(1).Str("System.Collections.Hashtable").I32(0);
         }),
         "unknown type \"System.Collections.Hashtable\" from library \"mscorlib"},
        {"NotASaveFile", [] { return RecordBuilder().U8('P').U8('K').U8(3).U8(4).Take(); },
         "offset 0: this is not a save file: it starts with unknown record type 0x50"},
        {"UnsupportedVersion",
         [] { return RecordBuilder().U8(0).I32(1).I32(-1).I32(2).I32(0).End().Take(); },
         "offset 9: format version 2.0 is not supported"},
        {"Truncated",
         [] {
             // Cuts 20 bytes from a real save, which removes the end record and part of the data
             // before it.
             auto bytes = ReadBytes(GoldenPath("static_container"));
             bytes.resize(bytes.size() - 20);
             return bytes;
         },
         "the data ends inside"},
        {"NoMessageEnd", [] { return RecordBuilder().Header(1).String(1, "x").Take(); },
         "offset 24: the data ends inside the next record (no MessageEnd record was found)"},
        {"BadRecordType",
         Stream([](RecordBuilder& b) { b.SavingLibrary(2).EntryArray(1, 1, 2).U8(0x2a); }),
         "unknown record type 0x2a where an array element was expected"},
        {"MethodCallRecord", Stream([](RecordBuilder& b) { b.U8(21); }),
         "unexpected MethodCall record between objects"},
        {"HugeStringLength", Stream([](RecordBuilder& b) {
             // String lengths use seven bits per byte, lowest first. Four bytes of 0xff give 28
             // set bits and 0x07 adds three more, which makes 2147483647. Only the end record is
             // left behind it.
             b.U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x07);
         }),
         "(2147483647 bytes needed, 1 left)"},
        {"StringLengthBeyond31Bits", Stream([](RecordBuilder& b) {
             // The same length with 0x7f as its fifth byte, which sets bits above the 31 that a
             // length may use.
             b.U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x7f);
         }),
         "does not fit in 31 bits"},
        {"HugePrimitiveArray",
         Stream([](RecordBuilder& b) { b.U8(15).I32(1).I32(0x7fffffff).U8(8); }),
         "array 1 claims 2147483647 items of 4 bytes, but only 1 bytes are left"},
        {"HugeMemberCount",
         Stream([](RecordBuilder& b) { b.U8(4).I32(1).Str(kIntList).I32(0x7fffffff); }),
         "claims 2147483647 items"},
        {"NegativeArrayLength", Stream([](RecordBuilder& b) { b.U8(17).I32(1).I32(-5); }),
         "has a negative length (-5)"},
        {"NullRunExpandingBeyondTheBudget", Stream([](RecordBuilder& b) {
             // A few bytes stand for 2147483647 elements, and the run matches the array length.
             // Comparing the count with the bytes left cannot judge this, so a limit on the
             // decoded size has to.
             b.MvvmLibrary(2).MemberSaveArray(1, 0x7fffffff, 2).Nulls(0x7fffffff);
         }),
         "the decoded save would exceed"},
        {"ExponentialSharing", Stream([](RecordBuilder& b) {
             // Array k holds two entries that both refer to array k + 1: 2^40 entries once
             // expanded.
             b.SavingLibrary(2000).String(1000, "k");
             // The arrays use ids 1 to 41 and the entries -10, -11, -20, -21 and so on. The
             // library and the key have ids 2000 and 1000 to stay clear of them.
             for (int k = 1; k <= 40; ++k) {
                 b.EntryArray(k, 2, 2000);
                 // The first entry must carry the class metadata, since each later ClassWithId
                 // refers to object -10.
                 if (k == 1)
                     b.EntryClass(-(k * 10), 2000);
                 else
                     b.ClassWithId(-(k * 10), -10);
                 // Completes the first entry with key and value, then writes the second entry with
                 // the same two references.
                 b.Ref(1000).Ref(k + 1).ClassWithId(-(k * 10 + 1), -10).Ref(1000).Ref(k + 1);
             }
             // An empty array ends the chain, so the last references are valid and only the size
             // can be at fault.
             b.EntryArray(41, 0, 2000);
         }),
         "the decoded save would exceed"},
        {"UndefinedReference", EntryValue([](RecordBuilder& b) { b.Ref(99); }),
         "offset 237: reference to object 99, which the data does not define"},
        {"DuplicateId", EntryValue([](RecordBuilder& b) { b.String(4, "v"); }),
         "offset 237: object id 4 is defined twice (first at offset 230)"},
        {"WrongKindOfObject", EntryValue([](RecordBuilder& b) { b.Ref(1); }), "contains itself"},
        {"KeyThatIsNotAString", Stream([](RecordBuilder& b) {
             // The key is a boxed number. It starts at offset 230, and the message names both that
             // place and the entry at 162 that holds it.
             b.SavingLibrary(2).EntryArray(1, 1, 2).EntryClass(-3, 2).Boxed(7).Null();
         }),
         "offset 230: member \"key\" of the AdaptableSave+Entry at offset 162 is Int32, not a "
         "String"},
        {"NullKey", Stream([](RecordBuilder& b) {
             b.SavingLibrary(2).EntryArray(1, 1, 2).EntryClass(-3, 2).Null().Null();
         }),
         "offset 230: member \"key\" of the AdaptableSave+Entry at offset 162 is null, not a "
         "String"},
        {"NullEntryElement",
         Stream([](RecordBuilder& b) { b.SavingLibrary(2).EntryArray(1, 1, 2).Null(); }),
         "offset 162: element 0 of the AdaptableSave+Entry array at offset 100 is null; the array "
         "holds only AdaptableSave+Entry elements"},
        {"DeepReferenceChain", Stream([](RecordBuilder& b) {
             b.SavingLibrary(2);
             // Each array is a separate record that refers to the next one, so the records stay
             // shallow while the value built from them is 100 arrays deep. This reaches the limit
             // on values, not the one on records.
             for (int k = 1; k <= 100; ++k) {
                 b.EntryArray(k, 1, 2);
                 // Defines the entry class once as object -1000. Later entries get ids from -1002
                 // down to -1100, so they never clash with it.
                 if (k == 1)
                     b.EntryClass(-1000, 2);
                 else
                     b.ClassWithId(-1000 - k, -1000);
                 b.String(2000 + k, "k");
                 // The last value is null because there is no array 101, and a dangling reference
                 // would be a different error.
                 if (k < 100)
                     b.Ref(k + 1);
                 else
                     b.Null();
             }
         }),
         "values nest deeper than 64 levels"},
        {"DeepInlineRecords", Stream([](RecordBuilder& b) {
             // Each array's one element is written inline, inside the record that holds it.
             b.U8(16).I32(1).I32(1);
             // Each array header is followed directly by its only element, which is the next
             // array. The nesting is in the records themselves, so this needs a limit while
             // parsing, before references are resolved.
             for (int k = 2; k <= 100; ++k) b.U8(16).I32(k).I32(1);
             b.Null();
         }),
         "records nest deeper than 64 levels"},
        {"NullRunPastTheEnd",
         Stream([](RecordBuilder& b) { b.MvvmLibrary(2).MemberSaveArray(1, 2, 2).Nulls256(5); }),
         "a run of 5 nulls passes the end of an array of 2 elements (2 left)"},
        {"NullRunAsAMember", EntryValue([](RecordBuilder& b) { b.Nulls256(2); }),
         "ObjectNullMultiple256 outside an array"},
        {"BytesAfterMessageEnd",
         [] {
             // A complete, readable save with a single byte added, so the message counts 1.
             auto bytes = ReadBytes(GoldenPath("empty"));
             bytes.push_back(std::byte{0});
             return bytes;
         },
         "1 bytes follow the MessageEnd record"},
        {"MissingRoot", Stream([](RecordBuilder& b) { b.String(1, "x"); }, 7),
         "offset 0: the root object 7 is not defined"},
        {"ClassWithIdWithoutMetadata", Stream([](RecordBuilder& b) {
             // The id -99 belongs to no record, so the reader cannot know which members to read.
             b.SavingLibrary(2).EntryArray(1, 1, 2).ClassWithId(-3, -99);
         }),
         "ClassWithId reuses the class of object -99, which no earlier class record defines"},
        {"UndefinedLibrary", Stream([](RecordBuilder& b) { b.EntryArray(1, 0, 5); }),
         "names library 5, which no earlier BinaryLibrary record defines"},
        {"UnsupportedBoxedPrimitive", EntryValue([](RecordBuilder& b) { b.U8(8).U8(2).U8(7); }),
         "a boxed Byte value; saves hold only Boolean, Int32, Int64, Single and Double"},
        {"EntryOnItsOwn", Stream([](RecordBuilder& b) {
             // The entry itself is complete, with key and value. It is refused because it is the
             // root and not an element of an entry array.
             b.SavingLibrary(2).EntryClass(1, 2).String(3, "k").Null();
         }),
         "the AdaptableSave+Entry stands on its own"},
        {"MissingMember", Stream([](RecordBuilder& b) {
             // Lists key as the only member and stops after the library id, with no value behind
             // it. The error therefore has to come from the member list, before any member value
             // is read.
             b.SavingLibrary(2)
                 .EntryArray(1, 1, 2)
                 .U8(5)
                 .I32(-3)
                 .Str(NameOf(KnownType::Entry).type)
                 .I32(1)
                 .Str("key")
                 .U8(1)
                 .I32(2);
         }),
         "member \"value\" of AdaptableSave+Entry is missing"},
        {"ListSizeBeyondItsItems", Stream([](RecordBuilder& b) {
             // A full list record whose three members are an array of primitives, a number and a
             // number.
             b.U8(4)
                 .I32(1)
                 .Str(kIntList)
                 .I32(3)
                 .Str("_items")
                 .Str("_size")
                 .Str("_version")
                 .U8(7)
                 .U8(0)
                 .U8(0);
             // The three type bytes come first, then the values: a reference to array 2, size 9
             // and version 0.
             b.U8(8).U8(8).U8(8).Ref(2).I32(9).I32(0);
             // Array 2 is defined after the list and has four items, so the size can be checked
             // only once the reference is resolved.
             b.U8(15).I32(2).I32(4).U8(8).I32(1).I32(2).I32(3).I32(4);
         }),
         "the _size 9 of the List<Int32> is outside its _items array of 4 elements"},
        {"MultidimensionalArray", Stream([](RecordBuilder& b) {
             // A complete 1 by 1 array holding the number 5. The kind and the rank are enough to
             // refuse it, however few items it has.
             b.U8(7).I32(1).U8(2).I32(2).I32(1).I32(1).U8(0).U8(8).I32(5);
         }),
         "a BinaryArray of kind Rectangular and rank 2 is not supported"},
    };
}

class ReaderErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ReaderErrors, AreFormatExceptionsThatSayWhatAndWhere) {
    // Built outside the try block, so an exception from making the data is not mistaken for one
    // from the reader.
    const auto bytes = GetParam().bytes();
    try {
        Read(bytes);
        // Returns from the test at once. An exception of another type is not caught below and
        // fails the test as well.
        FAIL() << "read without an error";
    } catch (const FormatException& e) {
        const std::string message = e.what();
        // The common prefix ensures that each error gives an offset, even for cases whose fragment
        // does not name one.
        EXPECT_TRUE(message.starts_with("Invalid save data at offset ")) << message;
        EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Nrbf, ReaderErrors, ::testing::ValuesIn(Cases()),
                         [](const auto& testCase) { return testCase.param.name; });

} // namespace
} // namespace engine::nrbf::test
