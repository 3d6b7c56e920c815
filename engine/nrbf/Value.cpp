/*
 * Implements the parts of the value tree that depend on a value's kind: names for messages, the
 * nesting check, the fit and widening of class members, and equality. The nesting check and
 * equality walk the tree recursively, going down through entries, member saves and class members,
 * the only places where one value holds others. ConvertTo relies on Fits for the case where
 * nothing has to change. Equality works on bits for floating-point numbers, so it tells apart
 * values that would be stored differently.
 */
#include "engine/nrbf/Value.h"

#include "engine/core/Exception.h"

#include <algorithm>
#include <bit>

namespace engine::nrbf {

// Uses the stored type's names, so a float is called "Single" here. Most of these names also
// appear as literal keys in the JSON form, so the two have to change together.
const char* KindName(ValueKind kind) {
    switch (kind) {
    case ValueKind::Null:
        return "Null";
    case ValueKind::Bool:
        return "Boolean";
    case ValueKind::Int32:
        return "Int32";
    case ValueKind::Int64:
        return "Int64";
    case ValueKind::Float:
        return "Single";
    case ValueKind::Double:
        return "Double";
    case ValueKind::String:
        return "String";
    case ValueKind::EntryArray:
        return "Entry[]";
    case ValueKind::MemberSaveArray:
        return "MemberSave[]";
    case ValueKind::BoolList:
        return "List<Boolean>";
    case ValueKind::IntList:
        return "List<Int32>";
    case ValueKind::StringList:
        return "List<String>";
    case ValueKind::Vector3:
        return "Vector3";
    case ValueKind::Vector3Int:
        return "Vector3Int";
    case ValueKind::Quaternion:
        return "Quaternion";
    case ValueKind::Class:
        return "Class";
    }
    return "unknown";
}

// The JSON form writes these names and finds the type again by comparing with them, so changing
// one makes existing dumps unreadable.
const char* FieldTypeName(FieldType type) {
    switch (type) {
    case FieldType::Boolean:
        return "Boolean";
    case FieldType::Int32:
        return "Int32";
    case FieldType::Int64:
        return "Int64";
    case FieldType::Single:
        return "Single";
    case FieldType::Double:
        return "Double";
    case FieldType::String:
        return "String";
    case FieldType::Object:
        return "Object";
    }
    return "unknown";
}

// Defined here because comparing the vectors needs ClassMember complete, which it is not yet where
// ClassInstance is declared. The order of the members counts.
bool operator==(const ClassInstance& a, const ClassInstance& b) {
    return a.type == b.type && a.members == b.members;
}

namespace {

bool TakesALevel(ValueKind kind) {
    switch (kind) {
    case ValueKind::Null:
    case ValueKind::Bool:
    case ValueKind::Int32:
    case ValueKind::Int64:
    case ValueKind::Float:
    case ValueKind::Double:
        return false;
    // A kind added later counts as an object unless it is listed above.
    default:
        return true;
    }
}

bool Deeper(const Value& value, int depth, int limit) {
    // Comes before the depth test, so an Int32 held by an object at the limit is accepted where a
    // string in the same place is not.
    if (!TakesALevel(value.kind())) return false;
    // Stops before looking at the children, which bounds the recursion: with a limit of 64, an
    // object at depth 65 gives true at once and nothing below it is visited.
    if (depth > limit) return true;
    if (const auto* entries = value.GetOrNull<EntryArray>())
        return std::any_of(entries->begin(), entries->end(), [&](const Entry& entry) {
            return Deeper(entry.value, depth + 1, limit);
        });
    if (const auto* members = value.GetOrNull<MemberSaveArray>())
        return std::any_of(members->begin(), members->end(), [&](const auto& member) {
            // An empty element stands for a stored null and has nothing to descend into.
            return member && Deeper(member->data, depth + 1, limit);
        });
    if (const auto* instance = value.GetOrNull<ClassInstance>())
        return std::any_of(
            instance->members.begin(), instance->members.end(),
            [&](const ClassMember& member) { return Deeper(member.value, depth + 1, limit); });
    // Strings, lists and vectors take a level themselves but hold no further values.
    return false;
}

} // namespace

bool NestsDeeperThan(const Value& root, int limit) { return Deeper(root, 0, limit); }

bool Fits(const Value& value, FieldType type) {
    switch (type) {
    case FieldType::Boolean:
        return value.Is<bool>();
    case FieldType::Int32:
        return value.Is<std::int32_t>();
    case FieldType::Int64:
        return value.Is<std::int64_t>();
    case FieldType::Single:
        return value.Is<float>();
    case FieldType::Double:
        return value.Is<double>();
    case FieldType::String:
        // A string member may be null, unlike a primitive one.
        return value.Is<std::string>() || value.IsNull();
    case FieldType::Object:
        return true;
    }
    return false;
}

// Widens one way only. An Int64 is never made an Int32, even when the number would fit, and a
// null, boolean or string never becomes a number.
std::optional<Value> ConvertTo(const Value& value, FieldType type) {
    if (Fits(value, type)) return value;
    if (type == FieldType::Int64)
        if (const auto* number = value.GetOrNull<std::int32_t>())
            return Value(std::int64_t{*number});
    if (type == FieldType::Single) {
        if (const auto* number = value.GetOrNull<std::int32_t>())
            return Value(static_cast<float>(*number));
        if (const auto* number = value.GetOrNull<std::int64_t>())
            return Value(static_cast<float>(*number));
    }
    if (type == FieldType::Double) {
        if (const auto* number = value.GetOrNull<std::int32_t>())
            return Value(static_cast<double>(*number));
        if (const auto* number = value.GetOrNull<std::int64_t>())
            return Value(static_cast<double>(*number));
        if (const auto* number = value.GetOrNull<float>())
            return Value(static_cast<double>(*number));
    }
    return std::nullopt;
}

// As calls this after its type test has failed, giving for example "Save value is Int32, not
// String".
void Value::ThrowWrongKind(ValueKind wanted) const {
    throw InvalidCastException(std::string("Save value is ") + KindName(kind()) + ", not " +
                               KindName(wanted));
}

namespace {

bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

struct Equal {
    // Chosen when the two sides hold different kinds, so an Int32 1 and an Int64 1 are unequal.
    template <class A, class B> bool operator()(const A&, const B&) const { return false; }
    template <class A> bool operator()(const A& a, const A& b) const { return a == b; }
    // The overloads that are not templates win over the template above for the same types. Without
    // them floats would compare by number, and a NaN would differ from itself.
    bool operator()(float a, float b) const { return SameBits(a, b); }
    bool operator()(double a, double b) const { return SameBits(a, b); }
    bool operator()(const engine::Vector3& a, const engine::Vector3& b) const {
        return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
    }
    bool operator()(const engine::Quaternion& a, const engine::Quaternion& b) const {
        return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
    }
};

} // namespace

// Arrays and class instances compare their elements with their own operators, which come back here
// for each nested value, so the rule on bits holds at every depth.
bool operator==(const Value& a, const Value& b) { return std::visit(Equal{}, a._data, b._data); }

} // namespace engine::nrbf
