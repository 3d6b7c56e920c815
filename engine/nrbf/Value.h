#pragma once
// The decoded content of a save file: a tree of the few types saves hold. Entry arrays are
// adaptable saves and packages (korvane.Saving.Runtime.AdaptableSave+Entry), member-save arrays
// are data-model states (korvane.MVVM.Runtime.DataModel+MemberSave), lists are collection
// members, and the vectors and the rotation are what the save surrogates write (stored as
// "engine.Vector3", "engine.Vector3Int" and "engine.Quaternion" of the library "engine"), and a
// class instance is an object of a serialisable class that a ClassCatalog declares.
#include "engine/math/Types.h"
#include "engine/nrbf/List.h"
#include "engine/nrbf/Nullable.h"
#include "engine/nrbf/TypeNameBinder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine::nrbf {

struct Entry;
struct MemberSave;
struct ClassMember;
using EntryArray = std::vector<Entry>;
// An element is empty where the array held null.
using MemberSaveArray = std::vector<Nullable<MemberSave>>;

// The type a serialisable class declares for one of its fields, which decides how the member is
// stored: primitives raw, a string as a string object, an object as any value.
enum class FieldType : std::uint8_t { Boolean, Int32, Int64, Single, Double, String, Object };

// "Boolean", "Int32", "Int64", "Single", "Double", "String", "Object".
const char* FieldTypeName(FieldType type);

// An object of a serialisable class: its type as files name it (library display name and full
// type name) and its members in the order they are stored.
struct ClassInstance {
    TypeName type;
    std::vector<ClassMember> members;
};
bool operator==(const ClassInstance& a, const ClassInstance& b);

// The alternatives, in this order, are the value kinds (see Value::Kind).
// GCC 12 takes these scoped enumerators for shadows of the list and array types of the same name,
// although they are only reachable qualified.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class ValueKind {
    Null,
    Bool,
    Int32,
    Int64,
    Float,
    Double,
    String,
    EntryArray,
    MemberSaveArray,
    BoolList,
    IntList,
    StringList,
    Vector3,
    Vector3Int,
    Quaternion,
    Class,
};
#pragma GCC diagnostic pop

// "Null", "Int32", "Entry[]", "List<String>", "Vector3", ...
const char* KindName(ValueKind kind);

class Value {
public:
    using Storage =
        std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                     EntryArray, MemberSaveArray, BoolList, IntList, StringList, engine::Vector3,
                     engine::Vector3Int, engine::Quaternion, ClassInstance>;

    // Defined below the element types: a constructor may destroy the storage, and that needs
    // every alternative complete.
    Value() = default; // null
    Value(std::nullptr_t);
    Value(bool v);
    Value(std::int32_t v);
    Value(std::int64_t v);
    Value(float v);
    Value(double v);
    Value(std::string v);
    Value(const char* v);
    Value(EntryArray v);
    Value(MemberSaveArray v);
    Value(BoolList v);
    Value(IntList v);
    Value(StringList v);
    Value(const engine::Vector3& v);
    Value(const engine::Vector3Int& v);
    Value(const engine::Quaternion& v);
    Value(ClassInstance v);

    ValueKind kind() const { return static_cast<ValueKind>(_data.index()); }
    bool IsNull() const { return kind() == ValueKind::Null; }
    template <class T> bool Is() const { return std::holds_alternative<T>(_data); }
    // The value as a T; a value of another kind throws InvalidCastException naming both kinds.
    template <class T> const T& As() const;
    template <class T> T& As();
    template <class T> const T* GetOrNull() const { return std::get_if<T>(&_data); }
    const Storage& data() const { return _data; }

    // Content identity: floating-point values (also inside vectors) compare by bit pattern, so
    // NaN equals the same NaN and -0.0 differs from 0.0.
    friend bool operator==(const Value& a, const Value& b);

private:
    [[noreturn]] void ThrowWrongKind(ValueKind wanted) const;
    template <class T> static constexpr ValueKind KindOf() {
        return static_cast<ValueKind>(IndexOf<T, Storage>::value);
    }
    template <class T, class V> struct IndexOf;
    template <class T, class... Ts> struct IndexOf<T, std::variant<Ts...>> {
        static constexpr std::size_t value = [] {
            constexpr bool matches[] = {std::is_same_v<T, Ts>...};
            for (std::size_t i = 0; i < sizeof...(Ts); ++i)
                if (matches[i]) return i;
            return sizeof...(Ts);
        }();
    };

    Storage _data;
};

struct Entry {
    std::string key;
    Value value;
    friend bool operator==(const Entry&, const Entry&) = default;
};

struct MemberSave {
    std::string guid;
    Value data;
    friend bool operator==(const MemberSave&, const MemberSave&) = default;
};

// One stored member of a class instance. A String member holds a string or null, an Object member
// any value, a primitive member a value of exactly its type.
struct ClassMember {
    std::string name;
    FieldType type = FieldType::Object;
    Value value;
    friend bool operator==(const ClassMember&, const ClassMember&) = default;
};

// How deep values may nest in a save. The root is at depth 0; a value held by an entry, a member
// save or a class member is one deeper. Only object values (strings, arrays, lists, vectors, class
// instances) take a level: primitives and nulls are stored inside their holder. The reader refuses
// deeper data, and the writer and the JSON form refuse deeper trees, so no tool writes a save the
// game cannot read back.
inline constexpr int kMaxValueDepth = 64;
// Whether an object value in the tree lies deeper than `limit`. Looks at most `limit + 1` levels
// down, so a tree of any depth is safe to ask about.
bool NestsDeeperThan(const Value& root, int limit);

// Whether a value fits a member of that type.
bool Fits(const Value& value, FieldType type);
// The value as a member of that type: itself when it fits, else the widened number (Int32 to
// Int64, Single or Double; Int64 to Single or Double; Single to Double), as the runtime's field
// assignment widens primitives. Empty when it cannot become one.
std::optional<Value> ConvertTo(const Value& value, FieldType type);

inline Value::Value(std::nullptr_t) {}
inline Value::Value(bool v) : _data(v) {}
inline Value::Value(std::int32_t v) : _data(v) {}
inline Value::Value(std::int64_t v) : _data(v) {}
inline Value::Value(float v) : _data(v) {}
inline Value::Value(double v) : _data(v) {}
inline Value::Value(std::string v) : _data(std::move(v)) {}
inline Value::Value(const char* v) : _data(std::string(v)) {}
inline Value::Value(EntryArray v) : _data(std::move(v)) {}
inline Value::Value(MemberSaveArray v) : _data(std::move(v)) {}
inline Value::Value(BoolList v) : _data(std::move(v)) {}
inline Value::Value(IntList v) : _data(std::move(v)) {}
inline Value::Value(StringList v) : _data(std::move(v)) {}
inline Value::Value(const engine::Vector3& v) : _data(v) {}
inline Value::Value(const engine::Vector3Int& v) : _data(v) {}
inline Value::Value(const engine::Quaternion& v) : _data(v) {}
inline Value::Value(ClassInstance v) : _data(std::move(v)) {}

template <class T> const T& Value::As() const {
    if (const T* value = std::get_if<T>(&_data)) return *value;
    ThrowWrongKind(KindOf<T>());
}

template <class T> T& Value::As() {
    if (T* value = std::get_if<T>(&_data)) return *value;
    ThrowWrongKind(KindOf<T>());
}

} // namespace engine::nrbf
