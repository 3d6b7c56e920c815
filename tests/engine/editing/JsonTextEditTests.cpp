// Editing JSON text in place: the changed values are laid out like their surroundings and every
// other byte stays as written.
#include "engine/core/Exception.h"
#include "engine/editing/JsonTextEdit.h"

#include <gtest/gtest.h>

namespace {

using engine::JsonPath;
using engine::JsonTextEdit;
using nlohmann::json;

// One edit and the exact text it must give. The path leads from the root through keys and array
// indices written as strings, so {"b", "1"} is the second element of b. The after field names the
// member behind which a new key goes; left empty, a new key goes last in its object.
struct EditCase {
    const char* what;
    std::string text;
    JsonPath path;
    json value;
    std::string after;
    std::string expected;
};

TEST(JsonTextEdit, ReplacesAndAddsValuesLaidOutLikeTheirSurroundings) {
    const std::vector<EditCase> cases = {
        {"a value, spacing kept",
         R"({ "a" :  1 ,"b":[1,2]  })",
         {"a"},
         2.5,
         "",
         R"({ "a" :  2.5 ,"b":[1,2]  })"},
        {"an element of an array",
         R"({"b": [1, 2, 3]})",
         {"b", "1"},
         "x",
         "",
         R"({"b": [1, "x", 3]})"},
        {"a key with escapes", R"({"q\"t": 1})", {"q\"t"}, true, "", R"({"q\"t": true})"},
        {"a member on the object's line",
         R"({"a": 1, "b": 2})",
         {"c"},
         json::array({1, 2}),
         "",
         R"({"a": 1, "b": 2, "c": [1, 2]})"},
        {"a member after a given one",
         R"({"name": "X", "b": 2})",
         {"id"},
         "X",
         "name",
         R"({"name": "X", "id": "X", "b": 2})"},
        {"a member on a line of its own",
         "{\n    \"a\": 1\n}",
         {"b"},
         2,
         "",
         "{\n    \"a\": 1,\n    \"b\": 2\n}"},
        {"a member of an empty object", R"({"o": {}})", {"o", "k"}, 1, "", R"({"o": {"k": 1}})"},
        {"a 32-bit float in its shortest form", R"([0])", {"0"}, double(0.1f), "", "[0.1]"},
        {"a double in full", R"([0])", {"0"}, 0.1, "", "[0.1]"},
        {"a double that is no float", R"([0])", {"0"}, 1.0 / 3.0, "", "[0.3333333333333333]"},
    };
    // Each case gets its own JsonTextEdit, since edits pile up in one object until Result is asked
    // for.
    for (const auto& c : cases) {
        JsonTextEdit edit(c.text);
        edit.Set(c.path, c.value, c.after);
        // The bytes are compared first, as spacing and number form are the point of these cases.
        // The parse below adds that the expected text is itself valid JSON, because json::parse
        // throws on malformed text.
        EXPECT_EQ(edit.Result({}), c.expected) << c.what;
        EXPECT_EQ(json::parse(edit.Result({})), json::parse(c.expected)) << c.what;
    }
}

TEST(JsonTextEdit, SpreadsAValueTooWideForItsLineOverLines) {
    const std::string text = "{\n   \"list\": []\n}";
    JsonTextEdit edit(text);
    // The indent is read from the text, here the three spaces before "list". It is set again in
    // the layout further down, which is what Result works from.
    EXPECT_EQ(edit.DetectIndent(), 3u);
    json points = json::array();
    for (int i = 0; i < 3; ++i)
        points.push_back({{"_position", {i, 0, 0.25}}, {"_rotation", {0, 0, 0, 1}}});
    edit.Set({"list"}, points);
    JsonTextEdit::Layout layout;
    layout.indent = 3;
    // One element takes 54 characters and stands behind 6 spaces, so it ends exactly at column 60
    // and stays on one line; the comma after it is not counted. The three together do not fit,
    // hence the break after the opening bracket and between the elements.
    layout.width = 60;
    EXPECT_EQ(edit.Result(layout),
              "{\n   \"list\": [\n"
              "      {\"_position\": [0, 0, 0.25], \"_rotation\": [0, 0, 0, 1]},\n"
              "      {\"_position\": [1, 0, 0.25], \"_rotation\": [0, 0, 0, 1]},\n"
              "      {\"_position\": [2, 0, 0.25], \"_rotation\": [0, 0, 0, 1]}\n"
              "   ]\n}");
}

TEST(JsonTextEdit, PlainValuesTooWideForTheirLineFillLines) {
    JsonTextEdit edit("{\"lengths\": []}");
    edit.Set({"lengths"}, json::array({1.5, 22.25, 3, 4.125, 5}));
    JsonTextEdit::Layout layout;
    // With 20 columns the first line holds "  1.5, 22.25, 3," at 16 characters, and adding 4.125
    // would reach 22, so it starts the next line. Plain numbers are packed like this rather than
    // put one to a line. The two leading spaces are the layout's default indent.
    layout.width = 20;
    EXPECT_EQ(edit.Result(layout), "{\"lengths\": [\n  1.5, 22.25, 3,\n  4.125, 5\n]}");
}

TEST(JsonTextEdit, RefusesPathsThatLeadNowhereAndEditsThatOverlap) {
    JsonTextEdit edit(R"({"a": {"b": [1, 2]}, "c": 3})");
    // Only the last step of a path may be new: x does not exist, so there is no object to put y
    // into.
    EXPECT_THROW(edit.Set({"x", "y"}, 1), engine::InvalidOperationException);
    // The array has two elements, so index 5 names neither an element nor a place to add one.
    EXPECT_THROW(edit.Set({"a", "b", "5"}, 1), engine::InvalidOperationException);
    // c holds a number, which cannot take members.
    EXPECT_THROW(edit.Set({"c", "d"}, 1), engine::InvalidOperationException);
    // Once b is to be replaced, its old contents are out of reach. Element 0 does exist in the
    // original text, so the refusal below is for the overlap, and the one for a is the same seen
    // from the outside.
    edit.Set({"a", "b"}, json::array());
    EXPECT_THROW(edit.Set({"a", "b", "0"}, 1), engine::InvalidOperationException);
    EXPECT_THROW(edit.Set({"a"}, 1), engine::InvalidOperationException);
    // Adding n beside b is accepted, since it touches a different place in a. A second value for
    // the same new key is refused rather than replacing the first.
    edit.Set({"a", "n"}, 1);
    EXPECT_THROW(edit.Set({"a", "n"}, 2), engine::InvalidOperationException);
    // The refused calls leave no trace: the result holds just the two accepted edits.
    EXPECT_EQ(edit.Result({}), R"({"a": {"b": [], "n": 1}, "c": 3})");
    EXPECT_THROW(JsonTextEdit("{\"a\": 1,}"), engine::FormatException);
}

TEST(JsonTextEdit, RemovesAndAppendsArrayElementsKeepingTheOthersByteForByte) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<int> removed;
        std::vector<json> appended;
        std::string expected;
    };
    // Three elements on lines of their own, so a removal has to deal with line breaks and
    // indentation as well as commas.
    const std::string lines = "{\"c\": [\n  {\"n\": 1},\n  {\"n\": 2},\n  {\"n\": 3}\n]}";
    const std::vector<Case> cases = {
        {"a middle element takes its separator along",
         lines,
         {1},
         {},
         "{\"c\": [\n  {\"n\": 1},\n  {\"n\": 3}\n]}"},
        {"the last ones take the separator before them",
         lines,
         {2, 1},
         {},
         "{\"c\": [\n  {\"n\": 1}\n]}"},
        {"all of them leave an empty array", lines, {0, 1, 2}, {}, "{\"c\": []}"},
        {"appended on lines of their own",
         lines,
         {},
         {{{"n", 4}}, {{"n", 5}}},
         "{\"c\": [\n  {\"n\": 1},\n  {\"n\": 2},\n  {\"n\": 3},\n  {\"n\": 4},\n  "
         "{\"n\": 5}\n]}"},
        {"appended on the array's line", R"({"c": [1, 2]})", {}, {3, 4}, R"({"c": [1, 2, 3, 4]})"},
    };
    for (const Case& c : cases) {
        JsonTextEdit edit(c.text);
        // Indices count elements of the text as it was given and do not shift after a removal. The
        // case removing 0, 1 and 2 in that order relies on this: with shifting indices, 2 would be
        // gone after the first step.
        for (int index : c.removed) edit.Remove({"c", std::to_string(index)});
        if (!c.appended.empty()) edit.Append({"c"}, c.appended);
        EXPECT_EQ(edit.Result({}), c.expected) << c.what;
    }

    JsonTextEdit both(lines);
    both.Remove({"c", "0"});
    // Removing from and appending to the same array in one edit is refused, at the second call.
    EXPECT_THROW(both.Append({"c"}, {1}), engine::InvalidOperationException);
    JsonTextEdit inside(lines);
    inside.Set({"c", "1", "n"}, 7);
    inside.Remove({"c", "1"});
    // This conflict is reported by Result, not by Remove, so both calls before it must go through
    // without throwing.
    EXPECT_THROW(inside.Result({}), engine::InvalidOperationException)
        << "a change inside a removed element";
    // c is a member of an object; Remove takes array elements.
    EXPECT_THROW(JsonTextEdit(lines).Remove({"c"}), engine::InvalidOperationException);
}

} // namespace
