/*
 * Checks how saved member states change type and form. StateCast turns a stored value into the
 * member's own type or throws when something would be lost, and StateToJson and StateFromJson
 * carry values through JSON. Most cases sit right at the edge of a number type's range or
 * precision.
 */
#include "korvane/MVVM/MemberState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace {

using korvane::MVVM::StateCast;
using korvane::MVVM::StateFromJson;
using korvane::MVVM::StateToJson;
using nlohmann::json;

// Turns the cast's InvalidCastException into false, so the table can list refusals next to
// successes. Any other exception escapes and fails the test.
template <class T> bool Fits(std::any value) {
    try {
        StateCast<T>(value, "m");
        return true;
    } catch (const engine::InvalidCastException&) {
        return false;
    }
}

TEST(MemberStateTest, NumbersConvertOnlyWhenNothingIsLost) {
    // 2^24 + 1 = 16777217 is the first whole number a float cannot hold; the nearest floats are
    // 16777216 and 16777218.
    const std::int64_t bigForFloat = (1 << 24) + 1;
    // Whole numbers must arrive exactly, so 2^63 - 1 does not fit a double with its 53 bits of
    // precision. Fractions may be rounded to float, but 1e39 lies beyond the largest float. bool
    // and the numbers never convert into each other, and lists are judged by their elements, so an
    // empty list fits another element type.
    struct Case {
        const char* what;
        bool fits;
        bool actual;
    } cases[] = {
        {"int64 fitting int32", true, Fits<int>(std::int64_t{-2147483648LL})},
        {"int64 above int32", false, Fits<int>(std::int64_t{2147483648LL})},
        {"whole double to int32", true, Fits<int>(-7.0)},
        {"double 2^31 to int32", false, Fits<int>(2147483648.0)},
        {"fraction to int64", false, Fits<std::int64_t>(0.5)},
        {"NaN to int32", false, Fits<int>(std::numeric_limits<double>::quiet_NaN())},
        {"1e10 to int64", true, Fits<std::int64_t>(1e10)},
        {"2^24 + 1 to float", false, Fits<float>(bigForFloat)},
        {"2^24 to float", true, Fits<float>(std::int64_t{1 << 24})},
        {"int64 max to double", false, Fits<double>(std::numeric_limits<std::int64_t>::max())},
        {"decimal double to float", true, Fits<float>(0.3)},
        {"NaN double to float", true, Fits<float>(std::numeric_limits<double>::quiet_NaN())},
        {"huge double to float", false, Fits<float>(1e39)},
        {"bool to int", false, Fits<int>(true)},
        {"int to bool", false, Fits<bool>(1)},
        {"int to string", false, Fits<std::string>(1)},
        {"null to int", false, Fits<int>(std::any{})},
        {"int64 list to int list", true, Fits<std::vector<int>>(std::vector<std::int64_t>{1, 2})},
        {"too big for an int list", false,
         Fits<std::vector<int>>(std::vector<std::int64_t>{1LL << 40})},
        {"empty list to string list", true,
         Fits<std::vector<std::string>>(std::vector<std::int64_t>{})},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.fits) << c.what;
    // Rounding the double 0.3 to the nearest float gives the same value as the literal 0.3f.
    EXPECT_EQ(StateCast<float>(std::any(0.3), "m"), 0.3f);
}

TEST(MemberStateTest, TheErrorNamesTheMemberTheValueAndTheType) {
    try {
        // The second argument is used word for word as the member's name in the message.
        StateCast<int>(std::any(1.5), "level (IntProperty)");
        FAIL();
    } catch (const engine::InvalidCastException& error) {
        EXPECT_STREQ(error.what(), "The state of level (IntProperty) is Double 1.5, which does not "
                                   "fit its value type Int32.");
    }
}

TEST(MemberStateTest, JsonFormRoundTripsEveryPlainKind) {
    const std::any values[] = {
        true,      std::int32_t{-3}, std::int64_t{1} << 40,          0.1f,
        2.5,       std::string("x"), std::vector<bool>{true, false}, std::vector<std::string>{"a"},
        std::any{}};
    for (const std::any& value : values) {
        json text = StateToJson(value, "m");
        // Goes through real text and back, so a loss in writing or parsing would show up as well.
        std::any back = StateFromJson(json::parse(text.dump()), "m");
        // std::any has no equality, so the values are compared by their JSON forms.
        EXPECT_EQ(StateToJson(back, "m"), text) << text.dump();
    }
    // StateCast brings the number back to float whatever type the parsed value has, and the result
    // must equal 0.1f exactly.
    EXPECT_EQ(StateCast<float>(StateFromJson(StateToJson(0.1f, "m"), "m"), "m"), 0.1f);
    EXPECT_THROW(StateToJson(std::any(std::vector<float>{1.0f}), "m"),
                 engine::NotSupportedException);
    // A number and a string share no element type, so the mixed list has no typed form.
    EXPECT_THROW(StateFromJson(json::parse(R"([1, "a"])"), "m"), engine::FormatException);
}

} // namespace
