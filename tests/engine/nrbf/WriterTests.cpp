/*
 * Checks the writer in two ways: by searching its output for records built by hand with
 * RecordBuilder, and by reading the output back and comparing values. The byte checks pin down
 * choices that a round trip cannot see, such as the record used for a run of nulls or the declared
 * type of a member. The remaining tests hand Write trees that a save cannot hold and expect an
 * ArgumentException with a telling message.
 */
#include "engine/core/Exception.h"
#include "engine/nrbf/KnownTypes.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/ValueText.h"
#include "engine/nrbf/Writer.h"
#include "tests/engine/nrbf/RecordBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace engine::nrbf::test {
namespace {

// An empty part would be found in any non-empty stream, so callers must pass at least one byte.
bool Contains(const std::vector<std::byte>& bytes, const std::vector<std::byte>& part) {
    return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

// Pairs a number of nulls with the records expected for them. GoogleTest finds PrintTo by argument
// lookup and uses it in place of a dump of the raw bytes.
struct NullRunCase {
    int count;
    std::vector<std::byte> records;
    friend void PrintTo(const NullRunCase& c, std::ostream* out) { *out << c.count << " nulls"; }
};

class WriterNullRuns : public ::testing::TestWithParam<NullRunCase> {};

TEST_P(WriterNullRuns, UseTheShortestRecord) {
    // The size in round brackets creates that many empty slots, each of which is stored as a null.
    const Value nulls = MemberSaveArray(static_cast<std::size_t>(GetParam().count));
    const auto bytes = Write(nulls);
    auto expected = GetParam().records;
    expected.push_back(std::byte{11}); // MessageEnd
    // Without this a short output would make the subtraction below point before the start of the
    // buffer.
    ASSERT_GE(bytes.size(), expected.size());
    // Only the tail is compared. The array is the root and holds nothing else, so its nulls are
    // the last thing before the end record, and the header and array record need no spelling out.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(),
                           bytes.end() - static_cast<std::ptrdiff_t>(expected.size())));
    EXPECT_EQ(Read(bytes), nulls);
}

// The cases sit on the borders between the forms: a lone null takes one byte, runs of 2 to 255
// take two, and from 256 on the count no longer fits a byte, so the record takes five.
INSTANTIATE_TEST_SUITE_P(Nrbf, WriterNullRuns,
                         ::testing::Values(NullRunCase{1, RecordBuilder().Null().Take()},
                                           NullRunCase{2, RecordBuilder().Nulls256(2).Take()},
                                           NullRunCase{255, RecordBuilder().Nulls256(255).Take()},
                                           NullRunCase{256, RecordBuilder().Nulls(256).Take()},
                                           NullRunCase{300, RecordBuilder().Nulls(300).Take()}),
                         [](const auto& testCase) { return std::to_string(testCase.param.count); });

// The formatter declares an Object member with the class of the first instance's value when
// that value is a surrogate vector, and later instances reuse that declaration.
TEST(NrbfWriter, DeclaresTheValueMemberFromTheFirstEntry) {
    // Two member types, String and a class, then the class name. The library id that follows the
    // name is left out, so the search does not depend on it.
    const auto vectorMember = RecordBuilder().U8(1).U8(4).Str("engine.Vector3").Take();
    const auto objectMember =
        RecordBuilder().U8(1).U8(2).I32(2).Take(); // String, Object, library 2
    // The same two entries in both orders. With the vector first, the number is stored under a
    // member declared as a vector and must still read back as a number; the round trips below
    // check that.
    const Value vectorFirst = EntryArray{{"p", engine::Vector3(1, 2, 3)}, {"n", 1}};
    const Value numberFirst = EntryArray{{"n", 1}, {"p", engine::Vector3(1, 2, 3)}};
    EXPECT_TRUE(Contains(Write(vectorFirst), vectorMember));
    EXPECT_TRUE(Contains(Write(numberFirst), objectMember));
    EXPECT_EQ(Read(Write(vectorFirst)), vectorFirst);
    EXPECT_EQ(Read(Write(numberFirst)), numberFirst);
}

TEST(NrbfWriter, KeepsAListsCapacityAndVersion) {
    // One item in eight slots at version 42. Adding one item would give capacity 4 and version 1,
    // so these numbers survive only if they are really stored.
    const Value list = EntryArray{{"names", StringList({"a"}, 8, 42)}};
    const auto bytes = Write(list);
    // The two sevens are unrelated: the first is the object id the writer gives the string, the
    // second the unused slots, 8 minus 1. A change in the order in which ids are handed out breaks
    // this line even if the output stays readable.
    EXPECT_TRUE(
        Contains(bytes, RecordBuilder().String(7, "a").Nulls256(7).Take())); // 7 spare slots
    EXPECT_EQ(Read(bytes), list);
}

TEST(NrbfWriter, RoundTripsEveryKindOfValue) {
    // Besides one of each kind, this holds the awkward cases: the smallest Int64, negative zero, a
    // NaN, a three-byte UTF-8 character, empty keys and guids, repeated empty strings and an empty
    // array at the bottom. The five-item list has capacity 8, so three spare slots are written
    // too.
    const Value everything = EntryArray{
        {"numbers", EntryArray{{"b", true},
                               {"i", -5},
                               {"l", std::numeric_limits<std::int64_t>::min()},
                               {"f", -0.0f},
                               {"d", std::numeric_limits<double>::quiet_NaN()},
                               {"s", "\xe2\x82\xac"},
                               {"n", nullptr}}},
        {"model",
         MemberSaveArray{std::nullopt, MemberSave{"g", IntList{1, 2, 3, 4, 5}},
                         MemberSave{"", BoolList{true}}, MemberSave{"h", StringList{"", "x", ""}}}},
        {"vectors",
         EntryArray{{"q", engine::Quaternion(1, 0, 0, 0)}, {"v", engine::Vector3Int(-1, 0, 1)}}},
        {"", ""},
        {"deep", EntryArray{{"deeper", EntryArray{{"deepest", EntryArray{}}}}}},
    };
    EXPECT_EQ(Read(Write(everything)), everything);
}

// `leaf` held `levels` arrays down from the root (depth 0), alternately entry arrays and
// member-save arrays, which both take a level.
Value Nested(int levels, Value leaf) {
    // Builds from the inside out. The last step is level 1, so the outermost array is always an
    // entry array: two levels around x give an entry "e" holding an array with member save "m",
    // which holds x.
    Value value = std::move(leaf);
    for (int i = levels; i > 0; --i)
        value = i % 2 ? Value(EntryArray{{"e", std::move(value)}})
                      : Value(MemberSaveArray{MemberSave{"m", std::move(value)}});
    return value;
}

TEST(NrbfWriter, WritesOnlyTreesTheReaderAccepts) {
    struct Case {
        int levels;
        Value leaf;
        bool written;
    };
    // Text at the limit passes and one level deeper fails, because it takes a record of its own.
    // Null and numbers add no level, so they may sit one step below the last allowed array.
    const Case cases[] = {
        {kMaxValueDepth, EntryArray{}, true},
        {kMaxValueDepth, "text", true},
        {kMaxValueDepth + 1, 7, true}, // a primitive is stored inside its holder
        {kMaxValueDepth + 1, nullptr, true},
        {kMaxValueDepth + 1, "text", false},
        {kMaxValueDepth + 1, EntryArray{}, false},
        {kMaxValueDepth + 1, engine::Vector3(1, 2, 3), false},
    };
    for (const Case& c : cases) {
        const Value tree = Nested(c.levels, c.leaf);
        const std::string what =
            std::to_string(c.levels) + " levels down: " + KindName(c.leaf.kind());
        if (c.written) {
            EXPECT_EQ(Read(Write(tree)), tree) << what;
            continue;
        }
        // The writer reports a tree that is too deep as a bad argument, while FromJson reports the
        // same fault in its input as a FormatException.
        try {
            Write(tree);
            ADD_FAILURE() << what << " was written";
        } catch (const ArgumentException& e) {
            EXPECT_NE(std::string(e.what()).find("deeper than 64 levels"), std::string::npos)
                << e.what();
        }
    }
}

// The name becomes part of the test's name, so it may hold only letters and digits. The message is
// a fragment to look for, not the full text.
struct InvalidCase {
    std::string name;
    Value root;
    std::string message;
    friend void PrintTo(const InvalidCase& c, std::ostream* out) { *out << c.name; }
};

class WriterRejects : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(WriterRejects, WhatNoSaveCanHold) {
    try {
        Write(GetParam().root);
        FAIL() << "written without an error";
    } catch (const ArgumentException& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
        // The parameter name is the same for every case, even when the fault lies in an entry
        // inside the tree.
        EXPECT_EQ(e.paramName(), "root");
    }
}

// The first two cases fail on the kind of the root, the others on its contents. The byte 0xFF
// cannot occur in UTF-8, and it stands in a key here, so keys have to be checked and not only
// string values.
INSTANTIATE_TEST_SUITE_P(
    Nrbf, WriterRejects,
    ::testing::Values(
        InvalidCase{"NullRoot", Value(), "The root of a save must be an object, not Null"},
        InvalidCase{"NumberRoot", Value(3), "The root of a save must be an object, not Int32"},
        InvalidCase{"ListSmallerThanItsItems", EntryArray{{"l", IntList({1, 2, 3}, 2, 3)}},
                    "A List<Int32> has capacity 2 for 3 items"},
        InvalidCase{"TextThatIsNotUtf8", EntryArray{{"bad\xff", 1}}, "Save strings must be UTF-8"}),
    [](const auto& testCase) { return testCase.param.name; });

} // namespace
} // namespace engine::nrbf::test
