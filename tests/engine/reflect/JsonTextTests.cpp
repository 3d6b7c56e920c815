/*
 * Tests ParseJson, which returns either the parsed value or a JsonTextFault in a variant. Valid
 * text must give the same value as the JSON library's own parser. For invalid text the fault has
 * to carry line and column, both counted from 1, the path of the field being read, and a message.
 */
#include "engine/reflect/JsonText.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(JsonText, ParsesWhatTheLibraryParses) {
    // 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit integer, and does not fit a
    // signed one.
    const std::string text = R"({"a": [1, -2.5, 18446744073709551615, {"b": null}], "c": "d"})";
    auto parsed = ParseJson(text);
    ASSERT_TRUE(std::holds_alternative<nlohmann::json>(parsed));
    EXPECT_EQ(std::get<nlohmann::json>(parsed), nlohmann::json::parse(text));
}

TEST(JsonText, EveryFaultNamesLineColumnAndField) {
    struct Case {
        std::string text;
        std::size_t line, column;
        const char* field;
        const char* problem;
    };
    // The field tells how far the parser had come. After "A", no further key was complete, so the
    // path stops at objects[0]; after "1," the next element was due, so it is list[1]. A key that
    // contains brackets is quoted, to keep it apart from an index.
    const Case cases[] = {
        // A number beyond a double: the library throws a different exception kind, without a
        // position; the column is where the number starts.
        {R"({"a": [1, 2, 1e400]})", 1, 14, "a[2]",
         "number out of range at line 1, column 14: 1e400 is beyond"},
        {"{\n  \"speed\": -1e400\n}", 2, 12, "speed",
         "number out of range at line 2, column 12: -1e400"},
        {"1e400", 1, 1, "", "1e400 is beyond what a double holds"},
        {R"({"Entry[]": [{"value": {"Double": 1e999}}]})", 1, 35, R"(["Entry[]"][0].value.Double)",
         "1e999"},
        // Syntax errors keep the library's position and wording.
        {R"({"objects": [{"name": "A",}]})", 1, 27, "objects[0]",
         "not valid JSON: parse error at line 1, column 27: syntax error while parsing object key"},
        {"{\"list\": [1,\n", 2, 1, "list[1]",
         "not valid JSON: parse error at line 2, column 1: syntax error"},
        {R"({"type": "X", )", 1, 15, "", "unexpected end of input"},
        {R"(["\u00"])", 1, 7, "[0]", "invalid string"},
    };
    for (const Case& c : cases) {
        auto parsed = ParseJson(c.text);
        // get_if gives null when the text was parsed after all, so the assertion must come before
        // the fault is used.
        const auto* fault = std::get_if<JsonTextFault>(&parsed);
        ASSERT_NE(fault, nullptr) << c.text;
        EXPECT_EQ(fault->line, c.line) << c.text;
        EXPECT_EQ(fault->column, c.column) << c.text;
        EXPECT_EQ(fault->field, c.field) << c.text;
        EXPECT_NE(fault->problem.find(c.problem), std::string::npos) << c.text << "\n"
                                                                     << fault->problem;
    }
}

} // namespace
} // namespace engine
