#pragma once
// The records of one save file, parsed but not yet linked: objects by id, with member values
// that are either inline primitives, nulls or references to other objects. Objects written
// inline inside another record are stored here too, under their own id, and referenced.
#include "engine/nrbf/ClassCatalog.h"
#include "engine/nrbf/KnownTypes.h"
#include "engine/nrbf/detail/RecordTypes.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine::nrbf::detail {

using PrimitiveValue = std::variant<bool, std::int32_t, std::int64_t, float, double>;

// One member value or array element.
struct Slot {
    enum class Kind : std::uint8_t { Null, NullRun, Primitive, Reference };
    Kind kind = Kind::Null;
    std::size_t offset = 0;  // where its record (or raw value) starts, for messages
    std::int32_t number = 0; // the referenced id, or the length of a null run
    PrimitiveValue primitive;
};

// Metadata shared by every instance of one class (a ClassWithId reuses it).
// Exactly one of `type` and `declared` is set.
struct ClassLayout {
    std::optional<KnownType> type;
    const ClassDeclaration* declared = nullptr; // a catalogue class
    TypeName storedName;
    // For each of the type's known members (MembersOf order) or declared fields: its index in the
    // record. A declared field the record lacks has the index members.size().
    std::vector<std::size_t> recordIndex;
    // Per record member: raw primitive of this type, or a value record when not primitive.
    struct Member {
        static constexpr std::size_t kUndeclared = static_cast<std::size_t>(-1);
        std::string name;
        bool raw = false;
        PrimitiveType primitive = PrimitiveType::Int32;
        std::size_t field = kUndeclared; // for a catalogue class: the declared field it fills
    };
    std::vector<Member> members;
};

struct ClassObject {
    std::size_t layout = 0; // index into RecordGraph::layouts
    std::vector<Slot> members;
};

struct ArrayObject {
    enum class Element : std::uint8_t { Entry, MemberSave, Primitive, String, Object };
    Element element = Element::Object;
    PrimitiveType primitive = PrimitiveType::Int32; // for Element::Primitive
    std::int32_t length = 0;
    std::vector<Slot> slots;        // non-primitive elements; null runs stay compressed
    std::span<const std::byte> raw; // primitive elements, as stored
};

struct StringObject {
    std::string value;
};

struct Object {
    RecordType record = RecordType::ObjectNull;
    std::size_t offset = 0;
    std::variant<StringObject, ClassObject, ArrayObject> body;
    bool resolving = false; // set while its value is being built, to catch cycles
};

struct RecordGraph {
    std::int32_t rootId = 0;
    std::size_t headerOffset = 0;
    std::unordered_map<std::int32_t, Object> objects;
    std::vector<ClassLayout> layouts;
};

} // namespace engine::nrbf::detail
