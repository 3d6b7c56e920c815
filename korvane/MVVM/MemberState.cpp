/*
 * Converts std::any state values to JSON and back, and describes them for error messages. Each
 * conversion tests the stored type against the kinds it knows, because any_cast matches the exact
 * type and converts nothing. JSON keeps no number width, so a round trip can change the type: an
 * int32 7 is written as 7 and comes back as an int64 7. StateCast in the header then brings it to
 * the type the member wants. The functions share no state, and a value they cannot convert ends in
 * an exception naming the member.
 */
#include "korvane/MVVM/MemberState.h"

#include <fmt/format.h>

namespace korvane::MVVM {

using nlohmann::json;

std::string ValueTypeName(const std::type_info& type) {
    if (type == typeid(void)) return "Void";
    if (type == typeid(bool)) return "Boolean";
    if (type == typeid(std::int32_t)) return "Int32";
    if (type == typeid(std::int64_t)) return "Int64";
    if (type == typeid(float)) return "Single";
    if (type == typeid(double)) return "Double";
    if (type == typeid(std::string)) return "String";
    if (type == typeid(std::vector<bool>)) return "List<Boolean>";
    if (type == typeid(std::vector<std::int32_t>)) return "List<Int32>";
    if (type == typeid(std::vector<std::int64_t>)) return "List<Int64>";
    if (type == typeid(std::vector<double>)) return "List<Double>";
    if (type == typeid(std::vector<std::string>)) return "List<String>";
    // A type without an entry above, such as std::vector<float>, is shown under its C++ short
    // name.
    return engine::ShortTypeName(type);
}

std::string DescribeState(const std::any& value) {
    if (!value.has_value()) return "null";
    const std::string kind = ValueTypeName(value.type());
    // The pointer form of any_cast yields null on a mismatch instead of throwing, so a failed test
    // falls through to the next.
    if (auto* v = std::any_cast<bool>(&value)) return kind + (*v ? " true" : " false");
    if (auto* v = std::any_cast<std::int32_t>(&value)) return fmt::format("{} {}", kind, *v);
    if (auto* v = std::any_cast<std::int64_t>(&value)) return fmt::format("{} {}", kind, *v);
    if (auto* v = std::any_cast<float>(&value)) return fmt::format("{} {}", kind, *v);
    if (auto* v = std::any_cast<double>(&value)) return fmt::format("{} {}", kind, *v);
    // Dumping through json adds the quotes and escapes line breaks, so the text stays on one line.
    if (auto* v = std::any_cast<std::string>(&value)) return kind + " " + json(*v).dump();
    // Lists and unlisted types show their type name alone, without contents.
    return kind;
}

namespace {

// Leaves `out` alone when the type does not match, so several calls can be chained on one json
// value.
template <class T> bool PutList(const std::any& value, json& out) {
    const auto* items = std::any_cast<std::vector<T>>(&value);
    if (!items) return false;
    // Set before the loop so that an empty list becomes [] and not null.
    out = json::array();
    // Elements of std::vector<bool> need not be real bool objects; the cast hands json a plain
    // one.
    for (const auto& item : *items) out.push_back(static_cast<T>(item));
    return true;
}

} // namespace

json StateToJson(const std::any& value, const std::string& where) {
    if (!value.has_value()) return nullptr;
    if (auto* v = std::any_cast<bool>(&value)) return *v;
    if (auto* v = std::any_cast<std::int32_t>(&value)) return *v;
    if (auto* v = std::any_cast<std::int64_t>(&value)) return *v;
    // A float widens to double exactly, so reading it back gives the same float.
    if (auto* v = std::any_cast<float>(&value)) return static_cast<double>(*v);
    if (auto* v = std::any_cast<double>(&value)) return *v;
    if (auto* v = std::any_cast<std::string>(&value)) return *v;
    json list;
    // The first matching kind stops the chain, so `list` is filled at most once.
    if (PutList<bool>(value, list) || PutList<std::int32_t>(value, list) ||
        PutList<std::int64_t>(value, list) || PutList<double>(value, list) ||
        PutList<std::string>(value, list))
        return list;
    throw engine::NotSupportedException("The state of " + where + " is a " +
                                        ValueTypeName(value.type()) + ", which has no JSON form.");
}

std::any StateFromJson(const json& value, const std::string& where) {
    switch (value.type()) {
    case json::value_t::null:
        return {};
    case json::value_t::boolean:
        return value.get<bool>();
    case json::value_t::number_integer:
        return value.get<std::int64_t>();
    // The parser reports non-negative integers as unsigned, so a plain 7 arrives here and becomes
    // int64. 9223372036854775808, one above the int64 maximum, becomes a double.
    case json::value_t::number_unsigned:
        if (value.get<std::uint64_t>() <=
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return value.get<std::int64_t>();
        return value.get<double>();
    case json::value_t::number_float:
        return value.get<double>();
    case json::value_t::string:
        return value.get<std::string>();
    case json::value_t::array: {
        bool bools = true, integers = true, numbers = true, strings = true;
        for (const json& item : value) {
            bools = bools && item.is_boolean();
            integers = integers && item.is_number_integer();
            numbers = numbers && item.is_number();
            strings = strings && item.is_string();
        }
        // Integers go before numbers because an integer passes both tests: [1, 2] gives an int64
        // list, [1, 2.5] a double list. An empty array becomes an empty int64 list, which
        // TryStateCast takes for a list of any kind.
        if (value.empty() || integers) return value.get<std::vector<std::int64_t>>();
        if (bools) return value.get<std::vector<bool>>();
        if (numbers) return value.get<std::vector<double>>();
        if (strings) return value.get<std::vector<std::string>>();
        // A mixed array such as [1, "a"] has cleared all four flags and goes on to the throw
        // below.
        break;
    }
    default:
        break;
    }
    throw engine::FormatException("The state of " + where + " in JSON is " + value.dump() +
                                  "; expected a number, a boolean, a string, null, or an array of "
                                  "one of those kinds.");
}

} // namespace korvane::MVVM
