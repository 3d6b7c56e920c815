/*
 * Converts a value tree to JSON and back without losing what the binary form distinguishes. Null,
 * booleans and strings stand as plain JSON; every other kind is an object whose single key names
 * the kind, as in {"Int32": 5}, so the number types stay apart. ToJson recurses over the tree, and
 * FromJson runs a Parser that recurses over the nodes, carrying the depth and a path for error
 * messages. The two sides share no table of kinds, so a key changed in one must be changed in the
 * other.
 */
#include "engine/nrbf/ValueJson.h"

#include "engine/core/Exception.h"

#include <fmt/format.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace engine::nrbf {

namespace {

using nlohmann::json;

// The bits of a float or double, and its NaN the standard formatter writes (the runtime's NaN
// constant), which a plain "NaN" stands for.
template <class F> struct RealBits;
template <> struct RealBits<float> {
    using Bits = std::uint32_t;
    // Sign bit, all exponent bits and the top fraction bit set. The sign is why RealNumber uses
    // this and not the library's quiet NaN, which is usually positive.
    static constexpr Bits kFormatterNaN = 0xFFC00000u;
};
template <> struct RealBits<double> {
    using Bits = std::uint64_t;
    static constexpr Bits kFormatterNaN = 0xFFF8000000000000u;
};

// A NaN keeps its sign and payload ("NaN(0xFFC00000)"), so a dump written back gives the same
// bytes; every other number is exact as JSON already.
template <class F> json Real(F number) {
    // JSON has no literal for NaN, so it is written as text. The digits are padded to the full
    // width, 8 for a float and 16 for a double, because RealNumber accepts only that length.
    if (std::isnan(number))
        return fmt::format("NaN(0x{:0{}X})", std::bit_cast<typename RealBits<F>::Bits>(number),
                           sizeof(F) * 2);
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    // A float is widened to double here, which is exact, so narrowing it again on the way back
    // gives the same float.
    return number;
}

// Capacity and version are written out because ListOf requires them and does not work them out
// from the items.
template <class T> json ListJson(const List<T>& list) {
    return {{"items", list.items}, {"capacity", list.capacity}, {"version", list.version}};
}

template <class V> json Components(const V& v, int count) {
    json out = json::array();
    for (int i = 0; i < count; ++i) out.push_back(Real(v[i]));
    return out;
}

// Turns JSON nodes into values. Parse picks the kind and hands its content to a helper; the
// helpers for entries, member saves and class instances call Parse again for each value they hold,
// one level deeper. It keeps no state, and the first problem ends the parse with a FormatException
// that names the place.
class Parser {
public:
    // `depth` counts as the save reader does (see kMaxValueDepth); refusing deeper input here also
    // keeps a hostile file from exhausting the stack.
    Value Parse(const json& node, const std::string& path, int depth) {
        // Tested before the content is touched, so the recursion ends here. At depth 65 the node
        // {"Int32": 1} still passes, while a string or an array is refused.
        if (depth > kMaxValueDepth && TakesALevel(node))
            Fail(path, fmt::format("values nest deeper than {} levels", kMaxValueDepth));
        if (node.is_null()) return {};
        if (node.is_boolean()) return Value(node.get<bool>());
        if (node.is_string()) return Value(node.get<std::string>());
        // A bare number is refused here too, because it would not say whether it is an Int32,
        // Int64, Single or Double.
        if (!node.is_object() || node.size() != 1)
            Fail(path, "expected null, a boolean, a string or an object of one kind");
        auto only = node.begin();
        const std::string kind = only.key();
        const json& content = only.value();
        // Paths grow as the parser descends, for example $["Entry[]"][0].value.
        std::string inner = path + "[\"" + kind + "\"]";
        if (kind == "Int32") return Value(Integer<std::int32_t>(content, inner));
        if (kind == "Int64") return Value(Integer<std::int64_t>(content, inner));
        if (kind == "Single") return Value(RealNumber<float>(content, inner));
        if (kind == "Double") return Value(RealNumber<double>(content, inner));
        // The depth passed on is that of the array itself; the helper adds one for the values
        // inside.
        if (kind == "Entry[]") return Value(Entries(content, inner, depth));
        if (kind == "MemberSave[]") return Value(Members(content, inner, depth));
        if (kind == "List<Boolean>") return Value(ListOf<bool>(content, inner));
        if (kind == "List<Int32>") return Value(ListOf<std::int32_t>(content, inner));
        if (kind == "List<String>") return Value(ListOf<std::string>(content, inner));
        if (kind == "Vector3") return Value(Vector<engine::Vector3>(content, inner, 3));
        if (kind == "Vector3Int") return Value(IntVector(content, inner));
        if (kind == "Class") return Value(Instance(content, inner, depth));
        if (kind == "Quaternion") {
            // The JSON lists x, y, z, w, but the quaternion's constructor takes w first. Reading
            // into a plain vec4 keeps the order of the components explicit.
            auto q = Vector<glm::vec4>(content, inner, 4);
            return Value(engine::Quaternion(q.w, q.x, q.y, q.z));
        }
        Fail(path, "unknown kind \"" + kind + "\"");
    }

private:
    // Whether the value is stored as an object of its own, which takes a level of nesting.
    static bool TakesALevel(const json& node) {
        if (node.is_string()) return true;
        // Null, booleans and malformed nodes take no level, so a malformed one gets the message
        // about its shape from Parse and not one about depth.
        if (!node.is_object() || node.size() != 1) return false;
        const std::string& kind = node.begin().key();
        // An unknown kind counts as an object here; Parse refuses it in any case.
        return kind != "Int32" && kind != "Int64" && kind != "Single" && kind != "Double";
    }
    [[noreturn]] static void Fail(const std::string& path, const std::string& problem) {
        throw FormatException("Invalid save JSON at " + path + ": " + problem);
    }
    template <class T> static T Integer(const json& node, const std::string& path) {
        // A number written with a fraction or exponent, such as 1.0, is not an integer to the JSON
        // library and is refused.
        if (!node.is_number_integer()) Fail(path, "expected an integer");
        // The library keeps unsigned and signed integers apart. An unsigned one is compared as 64
        // unsigned bits, because reading it as signed could turn a huge number negative and let it
        // pass. For an Int32, 2147483647 is accepted and 2147483648 refused.
        if (node.is_number_unsigned()
                ? node.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<T>::max())
                : (node.get<std::int64_t>() < std::numeric_limits<T>::min() ||
                   node.get<std::int64_t>() > std::numeric_limits<T>::max()))
            Fail(path, "the integer is out of range");
        return static_cast<T>(node.get<std::int64_t>());
    }
    template <class F> static F RealNumber(const json& node, const std::string& path) {
        using Bits = typename RealBits<F>::Bits;
        // Integer literals are accepted as well, so {"Single": 3} is valid.
        if (node.is_number()) {
            const double number = node.get<double>();
            // The range is checked while the number is still a double, since converting one beyond
            // the float range is undefined. For a Single, 1e39 fails here.
            if (std::fabs(number) > std::numeric_limits<F>::max())
                Fail(path, fmt::format("{} is beyond the range of a {}", node.dump(),
                                       sizeof(F) == 4 ? "Single" : "Double"));
            return static_cast<F>(number);
        }
        if (node == "Infinity") return std::numeric_limits<F>::infinity();
        if (node == "-Infinity") return -std::numeric_limits<F>::infinity();
        // A plain "NaN" has no bits of its own, so it takes the formatter's.
        if (node == "NaN") return std::bit_cast<F>(RealBits<F>::kFormatterNaN);
        constexpr std::size_t digits = sizeof(F) * 2;
        if (node.is_string()) {
            // "NaN(0x" + the hex digits of the bits + ")"
            const std::string_view text = node.get_ref<const std::string&>();
            Bits bits = 0;
            // The 7 are the six characters of "NaN(0x" and the closing bracket, so the text is 15
            // characters long for a Single and 23 for a Double.
            if (text.size() == digits + 7 && text.starts_with("NaN(0x") && text.ends_with(")")) {
                const std::string_view hex = text.substr(6, digits);
                // from_chars stops at the first character that is no hex digit, so only a pointer
                // at the very end proves that all were read. The NaN test then refuses bits of an
                // ordinary number or an infinity, such as 7F800000.
                if (std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16).ptr ==
                        hex.data() + hex.size() &&
                    std::isnan(std::bit_cast<F>(bits)))
                    return std::bit_cast<F>(bits);
            }
        }
        Fail(path,
             fmt::format(
                 "expected a number, \"Infinity\", \"-Infinity\", \"NaN\" or a NaN with its {} hex "
                 "digits of bits (\"NaN(0x{:X})\")",
                 digits, RealBits<F>::kFormatterNaN));
    }
    static std::string Text(const json& node, const std::string& path) {
        if (!node.is_string()) Fail(path, "expected a string");
        return node.get<std::string>();
    }
    // Returns a reference into the input, valid as long as that JSON lives. Other keys in the
    // object are ignored.
    static const json& Key(const json& node, const char* key, const std::string& path) {
        // The test must come first: the library's constant operator[] requires the key to exist.
        if (!node.is_object() || !node.contains(key))
            Fail(path, std::string("expected an object with \"") + key + "\"");
        return node[key];
    }
    static void CheckArray(const json& node, const std::string& path) {
        if (!node.is_array()) Fail(path, "expected an array");
    }
    EntryArray Entries(const json& node, const std::string& path, int depth) {
        CheckArray(node, path);
        EntryArray entries;
        for (std::size_t i = 0; i < node.size(); ++i) {
            std::string at = path + "[" + std::to_string(i) + "]";
            // Braces evaluate from left to right, so a bad key is reported before a bad value.
            entries.push_back({Text(Key(node[i], "key", at), at + ".key"),
                               Parse(Key(node[i], "value", at), at + ".value", depth + 1)});
        }
        return entries;
    }
    MemberSaveArray Members(const json& node, const std::string& path, int depth) {
        CheckArray(node, path);
        MemberSaveArray members;
        for (std::size_t i = 0; i < node.size(); ++i) {
            std::string at = path + "[" + std::to_string(i) + "]";
            // A null element keeps its place as an empty member save. Entries has no such case,
            // because an entry cannot be null.
            if (node[i].is_null()) {
                members.emplace_back();
                continue;
            }
            members.emplace_back(
                MemberSave{Text(Key(node[i], "guid", at), at + ".guid"),
                           Parse(Key(node[i], "data", at), at + ".data", depth + 1)});
        }
        return members;
    }
    // Takes the type and library names as they are written, without looking them up in a
    // catalogue.
    ClassInstance Instance(const json& node, const std::string& path, int depth) {
        ClassInstance instance;
        instance.type.type = Text(Key(node, "type", path), path + ".type");
        instance.type.library = Text(Key(node, "library", path), path + ".library");
        const json& members = Key(node, "members", path);
        CheckArray(members, path + ".members");
        for (std::size_t i = 0; i < members.size(); ++i) {
            std::string at = path + ".members[" + std::to_string(i) + "]";
            ClassMember member;
            member.name = Text(Key(members[i], "name", at), at + ".name");
            member.type = TypeOf(Text(Key(members[i], "type", at), at + ".type"), at + ".type");
            member.value = Parse(Key(members[i], "value", at), at + ".value", depth + 1);
            // The kind must match exactly, without the widening ConvertTo offers: {"Int32": 1} for
            // a member of type Int64 is refused. This keeps the rule that a primitive member holds
            // a value of its declared type.
            if (!Fits(member.value, member.type))
                Fail(at + ".value", std::string("a ") + KindName(member.value.kind()) +
                                        " cannot be a member of type " +
                                        FieldTypeName(member.type));
            instance.members.push_back(std::move(member));
        }
        return instance;
    }
    static FieldType TypeOf(const std::string& name, const std::string& path) {
        // Compares with the names ToJson writes, so both directions follow FieldTypeName. Case
        // matters.
        for (FieldType type :
             {FieldType::Boolean, FieldType::Int32, FieldType::Int64, FieldType::Single,
              FieldType::Double, FieldType::String, FieldType::Object})
            if (name == FieldTypeName(type)) return type;
        Fail(path, "unknown member type \"" + name + "\"");
    }
    template <class T> List<T> ListOf(const json& node, const std::string& path) {
        const json& items = Key(node, "items", path);
        CheckArray(items, path + ".items");
        List<T> list;
        for (std::size_t i = 0; i < items.size(); ++i) {
            std::string at = path + ".items[" + std::to_string(i) + "]";
            // Each element type compiles only its own branch. The last one serves Int32, the
            // remaining type Parse asks for.
            if constexpr (std::is_same_v<T, bool>) {
                if (!items[i].is_boolean()) Fail(at, "expected a boolean");
                list.items.push_back(items[i].get<bool>());
            } else if constexpr (std::is_same_v<T, std::string>) {
                list.items.push_back(Text(items[i], at));
            } else {
                list.items.push_back(Integer<std::int32_t>(items[i], at));
            }
        }
        list.capacity = Integer<std::int32_t>(Key(node, "capacity", path), path + ".capacity");
        list.version = Integer<std::int32_t>(Key(node, "version", path), path + ".version");
        // The stored array must have room for the items: capacity 4 passes with 3 items and fails
        // with 5. A negative capacity fails too, even for an empty list.
        if (list.capacity < std::int32_t(list.items.size()))
            Fail(path, "the capacity is below the number of items");
        return list;
    }
    template <class V> static V Vector(const json& node, const std::string& path, int count) {
        // The exact count is required, so the indexing below stays within both the JSON array and
        // the vector.
        if (!node.is_array() || int(node.size()) != count)
            Fail(path, "expected " + std::to_string(count) + " numbers");
        V v{};
        // Components go through RealNumber and may therefore be infinities or NaN texts. An error
        // names the vector's path, not the component.
        for (int i = 0; i < count; ++i) v[i] = RealNumber<float>(node[i], path);
        return v;
    }
    static engine::Vector3Int IntVector(const json& node, const std::string& path) {
        if (!node.is_array() || node.size() != 3) Fail(path, "expected 3 integers");
        return {Integer<std::int32_t>(node[0], path), Integer<std::int32_t>(node[1], path),
                Integer<std::int32_t>(node[2], path)};
    }
};

} // namespace

// Writes the shapes that Parser::Parse accepts. In the nested braces, a list of pairs that each
// start with a string becomes a JSON object, and other lists become arrays.
json ToJson(const Value& value) {
    switch (value.kind()) {
    case ValueKind::Null:
        return nullptr;
    case ValueKind::Bool:
        return value.As<bool>();
    case ValueKind::Int32:
        return {{"Int32", value.As<std::int32_t>()}};
    case ValueKind::Int64:
        return {{"Int64", value.As<std::int64_t>()}};
    case ValueKind::Float:
        return {{"Single", Real(value.As<float>())}};
    case ValueKind::Double:
        return {{"Double", Real(value.As<double>())}};
    case ValueKind::String:
        return value.As<std::string>();
    case ValueKind::EntryArray: {
        // Starts as an explicit array, because a default json is null: an empty entry array would
        // then be written as null, which CheckArray refuses.
        json entries = json::array();
        for (const Entry& entry : value.As<EntryArray>())
            entries.push_back({{"key", entry.key}, {"value", ToJson(entry.value)}});
        return {{"Entry[]", entries}};
    }
    case ValueKind::MemberSaveArray: {
        json members = json::array();
        // Null elements are written as null and not skipped, so the others keep their positions.
        for (const auto& member : value.As<MemberSaveArray>())
            members.push_back(member ? json{{"guid", member->guid}, {"data", ToJson(member->data)}}
                                     : json(nullptr));
        return {{"MemberSave[]", members}};
    }
    case ValueKind::BoolList:
        return {{"List<Boolean>", ListJson(value.As<BoolList>())}};
    case ValueKind::IntList:
        return {{"List<Int32>", ListJson(value.As<IntList>())}};
    case ValueKind::StringList:
        return {{"List<String>", ListJson(value.As<StringList>())}};
    case ValueKind::Vector3:
        return {{"Vector3", Components(value.As<engine::Vector3>(), 3)}};
    case ValueKind::Vector3Int: {
        const auto& v = value.As<engine::Vector3Int>();
        return {{"Vector3Int", {v.x, v.y, v.z}}};
    }
    case ValueKind::Quaternion: {
        const auto& q = value.As<engine::Quaternion>();
        // Components are taken by name, so the order written does not depend on how the quaternion
        // lays them out.
        return {{"Quaternion", {Real(q.x), Real(q.y), Real(q.z), Real(q.w)}}};
    }
    case ValueKind::Class: {
        const auto& instance = value.As<ClassInstance>();
        // Members form an array and not an object keyed by name, because the library sorts an
        // object's keys and the stored order would be lost.
        json members = json::array();
        for (const ClassMember& member : instance.members)
            members.push_back({{"name", member.name},
                               {"type", FieldTypeName(member.type)},
                               {"value", ToJson(member.value)}});
        return {{"Class",
                 {{"type", instance.type.type},
                  {"library", instance.type.library},
                  {"members", members}}}};
    }
    }
    return nullptr;
}

// The path starts at "$" and the root at depth 0, the same start NestsDeeperThan uses.
Value FromJson(const json& node) { return Parser().Parse(node, "$", 0); }

} // namespace engine::nrbf
