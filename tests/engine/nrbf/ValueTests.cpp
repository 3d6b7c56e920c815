/*
 * Checks the value type by itself, without reading or writing a save: typed access, equality, the
 * capacity and version a list gets when built from items, and the printed text. The equality rules
 * matter beyond these tests, since the round-trip tests rely on them to notice a changed bit or
 * kind.
 */
#include "engine/core/Exception.h"
#include "engine/nrbf/Value.h"
#include "engine/nrbf/ValueText.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>

namespace engine::nrbf::test {
namespace {

TEST(NrbfValue, AsNamesBothKindsOnAMismatch) {
    try {
        Value(5).As<std::string>();
        FAIL() << "no exception";
    } catch (const InvalidCastException& e) {
        EXPECT_STREQ(e.what(), "Save value is Int32, not String");
    }
}

TEST(NrbfValue, EqualityIsContentIdentity) {
    // Ordinary float comparison would call a NaN unequal to itself and 0.0 equal to -0.0. Here the
    // bits decide: negating the NaN flips its sign bit and makes it another value. The kind counts
    // as well, so Int32 1 is not Int64 1, and two empty arrays of different types differ.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Value(nan), Value(nan));
    EXPECT_NE(Value(nan), Value(-nan));
    EXPECT_NE(Value(0.0f), Value(-0.0f));
    EXPECT_NE(Value(0.0), Value(-0.0));
    EXPECT_EQ(Value(engine::Vector3(nan, 1, 2)), Value(engine::Vector3(nan, 1, 2)));
    EXPECT_NE(Value(engine::Quaternion(1, 0, 0, 0)), Value(engine::Quaternion(1, -0.0f, 0, 0)));
    EXPECT_NE(Value(1), Value(std::int64_t{1}));
    EXPECT_NE(Value(1.0f), Value(1.0));
    EXPECT_NE(Value(EntryArray{}), Value(MemberSaveArray{}));
}

TEST(NrbfList, BuiltByAddingGrowsLikeTheRuntimesList) {
    // Capacity starts at 4 with the first item and doubles when full, so 9 items pass through 4
    // and 8 to reach 16. The version counts the additions, one for each item.
    const std::pair<std::size_t, std::int32_t> capacities[] = {{0, 0},  {1, 4},   {4, 4},  {5, 8},
                                                               {9, 16}, {16, 16}, {17, 32}};
    for (const auto& [count, capacity] : capacities) {
        const IntList list(std::vector<std::int32_t>(count, 7));
        EXPECT_EQ(list.capacity, capacity) << count << " items";
        EXPECT_EQ(list.version, static_cast<std::int32_t>(count)) << count << " items";
    }
}

TEST(NrbfValueText, PrintsEachKindReadably) {
    // The suffixes keep number kinds apart: L for Int64, f for Single, none for Double. The list
    // built from two items shows capacity 4 and version 2, an empty slot prints as null, and the
    // quote in a key is escaped.
    const Value value = EntryArray{
        {"a", MemberSaveArray{MemberSave{"g", std::int64_t{12}}, std::nullopt}},
        {"b", IntList{3, 1}},
        {"c\"", 0.75f},
        {"d", 0.1},
        {"e", engine::Vector3Int(1, 2, 3)},
    };
    EXPECT_EQ(ToText(value),
              "Entry[{\"a\": MemberSave[{\"g\": 12L}, null]}, {\"b\": List<Int32>(capacity 4, "
              "version 2)[3, "
              "1]}, {\"c\\\"\": 0.75f}, {\"d\": 0.1}, {\"e\": Vector3Int(1, 2, 3)}]");
}

} // namespace
} // namespace engine::nrbf::test
