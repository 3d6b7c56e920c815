#pragma once
// The untyped state value of a data-model member: what a model's state carries per member and
// what ObjectValue reads and writes. Saving members hold bool, int32, int64, float, double,
// string, or a list of bool, int32 or string; an empty value stands for null.
#include "engine/core/Exception.h"
#include "engine/core/TypeName.h"

#include <nlohmann/json.hpp>

#include <any>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace korvane::MVVM {

// The name messages use for a value type: the platform's names for the plain kinds ("Int32",
// "Single", "String", "Void"), else the C++ type's short name.
std::string ValueTypeName(const std::type_info& type);
// "Int64 7", "Double 1.5", "String \"x\"", "null": a state value as error messages show it.
std::string DescribeState(const std::any& value);

// The state as JSON: numbers, booleans, strings, arrays of them, null for an empty value.
// Throws NotSupportedException for any other kind of value; `where` names the member.
nlohmann::json StateToJson(const std::any& value, const std::string& where);
// JSON as a state value: integers become int64, other numbers double, arrays lists of one kind
// (bool, int64, double or string). Objects and mixed arrays throw FormatException naming `where`.
std::any StateFromJson(const nlohmann::json& value, const std::string& where);

namespace detail {

template <class T> constexpr bool IsNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

// Stores `from` into `to` when the value survives: integers must fit, reals given for an integer
// must be whole and in range, int64 given for a real must be representable. A double given for a
// float rounds to the nearest float (a decimal in a file is no more exact than that) but must be
// in range.
template <class To, class From> bool ConvertNumber(From from, To& to) {
    if constexpr (std::is_integral_v<From> && std::is_integral_v<To>) {
        if (!std::in_range<To>(from)) return false;
        to = static_cast<To>(from);
        return true;
    } else if constexpr (std::is_floating_point_v<From> && std::is_floating_point_v<To>) {
        if (std::isfinite(from) && std::fabs(from) > std::numeric_limits<To>::max()) return false;
        to = static_cast<To>(from);
        return true;
    } else if constexpr (std::is_integral_v<From>) {
        // long double holds every int64 exactly, so the round trip tells whether `to` lost bits.
        to = static_cast<To>(from);
        return static_cast<long double>(to) == static_cast<long double>(from);
    } else {
        if (!std::isfinite(from) || std::trunc(from) != from) return false;
        const long double whole = from;
        if (whole < static_cast<long double>(std::numeric_limits<To>::min()) ||
            whole > static_cast<long double>(std::numeric_limits<To>::max()))
            return false;
        to = static_cast<To>(from);
        return true;
    }
}

template <class T> bool TryNumberFrom(const std::any& value, T& out) {
    if (auto* v = std::any_cast<std::int32_t>(&value)) return ConvertNumber(*v, out);
    if (auto* v = std::any_cast<std::int64_t>(&value)) return ConvertNumber(*v, out);
    if (auto* v = std::any_cast<float>(&value)) return ConvertNumber(*v, out);
    if (auto* v = std::any_cast<double>(&value)) return ConvertNumber(*v, out);
    return false;
}

template <class T> struct IsStdVector : std::false_type {};
template <class T> struct IsStdVector<std::vector<T>> : std::true_type {};
template <class T> struct IsNumberList : std::false_type {};
template <class T> struct IsNumberList<std::vector<T>> : std::bool_constant<IsNumber<T>> {};

template <class T> bool TryStateCast(const std::any& value, T& out) {
    if (const T* exact = std::any_cast<T>(&value)) {
        out = *exact;
        return true;
    }
    if constexpr (IsStdVector<T>::value) {
        // An empty JSON array carries no element kind; it is an empty list of any kind.
        if (auto* v = std::any_cast<std::vector<std::int64_t>>(&value); v && v->empty()) {
            out = T{};
            return true;
        }
    }
    if constexpr (IsNumber<T>) {
        return TryNumberFrom(value, out);
    } else if constexpr (IsNumberList<T>::value) {
        auto convertAll = [&](const auto& items) {
            T result;
            result.reserve(items.size());
            for (auto item : items) {
                typename T::value_type converted{};
                if (!ConvertNumber(item, converted)) return false;
                result.push_back(converted);
            }
            out = std::move(result);
            return true;
        };
        if (auto* v = std::any_cast<std::vector<std::int32_t>>(&value)) return convertAll(*v);
        if (auto* v = std::any_cast<std::vector<std::int64_t>>(&value)) return convertAll(*v);
        if (auto* v = std::any_cast<std::vector<double>>(&value)) return convertAll(*v);
        return false;
    } else {
        return false;
    }
}

} // namespace detail

// The state value as a T. Numbers of another width or kind convert when nothing is lost (see
// ConvertNumber); anything else throws InvalidCastException naming `where` (the member).
template <class T> T StateCast(const std::any& value, const std::string& where) {
    T result{};
    if (detail::TryStateCast(value, result)) return result;
    throw engine::InvalidCastException("The state of " + where + " is " + DescribeState(value) +
                                       ", which does not fit its value type " +
                                       ValueTypeName(typeid(T)) + ".");
}

} // namespace korvane::MVVM
