/*
 * Builds the table of named save contents that the interop tests run through. The golden saves
 * come first, then cases made here for null runs, long arrays, number limits, nesting, lists,
 * engine structs and adaptable classes. The small helpers build the parts that would be long or
 * easy to get wrong inline. A case's name is also what the peer process is given to find its own
 * copy, so renaming or changing a case has to happen on both sides.
 */
#include "tests/interop/NrbfCases.h"

#include "tests/engine/nrbf/GoldenSaves.h"
#include "tests/interop/InteropProfile.h"

#include <bit>
#include <limits>

namespace engine::nrbf::test {
namespace {

// The parentheses matter: they ask for this many empty slots, where braces could be taken for a
// list of elements.
MemberSaveArray Nulls(std::size_t count) { return MemberSaveArray(count); }

void Append(MemberSaveArray& members, MemberSaveArray more) {
    for (auto& member : more) members.push_back(std::move(member));
}

// Places runs of empty slots of 1, 2, 255, 256 and 300 between real members. The format has a
// short null-run record with a one-byte count, which ends at 255, and a long one for bigger runs,
// so 255 and 256 sit on either side of the switch. Member b differs from an empty slot: it is
// present and holds null.
Value MemberNulls() {
    MemberSaveArray members = {std::nullopt, MemberSave{"a", 1}, std::nullopt, std::nullopt,
                               MemberSave{"b", nullptr}};
    Append(members, Nulls(255));
    members.push_back(MemberSave{"c", 3});
    Append(members, Nulls(256));
    members.push_back(MemberSave{"d", 4});
    Append(members, Nulls(300));
    return EntryArray{{"model", std::move(members)}, {"none", nullptr}, {"allNull", Nulls(3)}};
}

Value LongArray() {
    EntryArray entries;
    // Gives k0 = -1000 up to k299 = 1093, passing from -6 at k142 to 1 at k143, so both signs
    // occur.
    for (int i = 0; i < 300; ++i) entries.push_back({"k" + std::to_string(i), i * 7 - 1000});
    return entries;
}

Value NumberLimits() {
    using F = std::numeric_limits<float>;
    using D = std::numeric_limits<double>;
    // The runtime's NaN constants have the sign bit set.
    const float floatNaN = std::bit_cast<float>(0xffc00000u);
    // Built from bits because NaN compares unequal to itself and its sign and payload would
    // otherwise depend on the platform; the byte comparison needs this exact pattern.
    const double doubleNaN = std::bit_cast<double>(0xfff8000000000000ull);
    // For floating types lowest() is the most negative value, while min() would be the smallest
    // positive normal one. denorm_min() is what C# calls Epsilon.
    return EntryArray{
        {"intMin", std::numeric_limits<std::int32_t>::min()},
        {"intMax", std::numeric_limits<std::int32_t>::max()},
        {"intZero", 0},
        {"longMin", std::numeric_limits<std::int64_t>::min()},
        {"longMax", std::numeric_limits<std::int64_t>::max()},
        {"longZero", std::int64_t{0}},
        {"floatMin", F::lowest()},
        {"floatMax", F::max()},
        {"floatEpsilon", F::denorm_min()},
        {"floatNaN", floatNaN},
        {"floatNegZero", -0.0f},
        {"floatInf", F::infinity()},
        {"floatNegInf", -F::infinity()},
        {"doubleMin", D::lowest()},
        {"doubleMax", D::max()},
        {"doubleEpsilon", D::denorm_min()},
        {"doubleNaN", doubleNaN},
        {"doubleNegZero", -0.0},
        {"doubleInf", D::infinity()},
        {"boolFalse", false},
    };
}

// Takes x, y, z, w as the cases list them, while the engine's constructor wants w first: Quat(0,
// 0, 0, 1) becomes Quaternion(1, 0, 0, 0).
Value Quat(float x, float y, float z, float w) { return engine::Quaternion(w, x, y, z); }

} // namespace

std::vector<InteropCase> InteropCases() {
    std::vector<InteropCase> cases;
    // The loop variable is not const, so that the content can be moved out instead of copied.
    for (GoldenSave& golden : GoldenSaves())
        cases.push_back({golden.name, std::move(golden.content)});
    // Covers two- and three-byte UTF-8, characters that need a UTF-16 surrogate pair, and control
    // characters. The last value gives its length, 11, because the literal holds a NUL after "nul"
    // and would otherwise end there.
    cases.push_back(
        {"unicode", EntryArray{{"caf\u00e9", "cr\u00e8me br\u00fbl\u00e9e"},
                               {"\u65e5\u672c\u8a9e", "\u6771\u4eac"},
                               {"emoji", "a\U0001F600b\U0001F3AE"},
                               {"", ""},
                               {"quote\"back\\slash", std::string("tab\tnul\0end", 11)}}});
    cases.push_back({"long_array", LongArray()});
    cases.push_back({"member_nulls", MemberNulls()});
    cases.push_back({"number_limits", NumberLimits()});
    // Entries follow a closed inner package at two levels, sibling after inner and after behind
    // outer, so a reader has to return to the right parent each time.
    cases.push_back(
        {"nested_packages",
         EntryArray{{"outer", EntryArray{{"inner", EntryArray{{"deep", 1},
                                                              {"deeper", EntryArray{{"x", "y"}}}}},
                                         {"sibling", 2}}},
                    {"after", EntryArray{{"z", 3.5}}}}});
    // Mixes empty and filled lists of each element type among the members, and also puts one list
    // straight into the entry array.
    cases.push_back(
        {"lists",
         EntryArray{
             {"model", MemberSaveArray{MemberSave{"five", IntList{1, 2, 3, 4, 5}},
                                       MemberSave{"bools", BoolList{true, true, false, true, false,
                                                                    false, true, false, true}},
                                       MemberSave{"strings", StringList{"\u03b1", "", "\u03c9"}},
                                       MemberSave{"noStrings", StringList{}},
                                       MemberSave{"noBools", BoolList{}},
                                       MemberSave{"four", IntList{-1, -2, -3, -4}},
                                       MemberSave{"more", IntList{9, 8, 7, 6, 5}},
                                       MemberSave{"blanks", StringList{"", "z", ""}}}},
             {"list", IntList{7, 7}}}});
    // Vector3 occurs four times, both as an entry and as a member, and the other two structs twice
    // each. Later occurrences can refer back to a class already described in the stream, so first
    // and repeated uses are both covered.
    cases.push_back(
        {"surrogates",
         EntryArray{{"position", engine::Vector3(1.5f, -2.0f, 0.25f)},
                    {"cell", engine::Vector3Int(-3, 0, std::numeric_limits<std::int32_t>::max())},
                    {"rotation", Quat(0.0f, 0.70710677f, 0.0f, 0.70710677f)},
                    {"model", MemberSaveArray{MemberSave{"p", engine::Vector3(0.0f, 1.0f, 2.0f)},
                                              MemberSave{"q", Quat(0.0f, 0.0f, 0.0f, 1.0f)},
                                              MemberSave{"c", engine::Vector3Int(1, 2, 3)},
                                              MemberSave{"p2", engine::Vector3(3.0f, 4.0f, 5.0f)}}},
                    {"again", engine::Vector3(7.0f, 8.0f, 9.0f)}}});
    cases.push_back(
        {"empty_strings", EntryArray{{"", 1},
                                     {"a", ""},
                                     {"b", ""},
                                     {"", ""},
                                     {"c", StringList{"", "x", ""}},
                                     {"d", MemberSaveArray{MemberSave{"", ""}, MemberSave{"e", ""},
                                                           MemberSave{"", 2}}},
                                     {"", StringList{""}}}});
    // Three instances of one class: ordinary values, extremes with a null name, and one inside a
    // package. The nested one has lives at 3, equal to the registered default, and still carries
    // the field.
    cases.push_back(
        {"adaptable_class",
         EntryArray{{"profile", InteropProfileValue(42, 0.75f, "Zo\u00eb", true, 1234567890123, 0.1,
                                                    5, "Boss")},
                    {"again", InteropProfileValue(-1, -0.0f, nullptr, false,
                                                  std::numeric_limits<std::int64_t>::min(),
                                                  std::numeric_limits<double>::max(), 0, "")},
                    {"package", EntryArray{{"nested", InteropProfileValue(
                                                          std::numeric_limits<std::int32_t>::max(),
                                                          std::numeric_limits<float>::denorm_min(),
                                                          "", false, 0, -0.5, 3, "Veteran")}}}}});
    // The trailing false sets sameBytes, so only the two content tests check this case.
    cases.push_back({"shared_strings",
                     EntryArray{{"a", "shared"}, {"b", "shared"}, {"shared", "shared"}}, false});
    return cases;
}

} // namespace engine::nrbf::test
