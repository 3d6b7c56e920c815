/*
 * Serialises a value tree into the .NET binary formatter's stream, following its order of records
 * and its numbering of objects. Write checks the root, emits the header and drains a queue:
 * objects held by another are mostly written as a reference, numbered at once and queued to be
 * written later. The id counter, announced libraries, class metadata and the empty string are
 * state shared by the record methods, so the order of calls decides the bytes. A library must be
 * announced before the record that names it is begun. Input that cannot be written throws
 * ArgumentException.
 */
#include "engine/nrbf/Writer.h"

#include "engine/core/Exception.h"
#include "engine/core/Text.h"
#include "engine/nrbf/KnownTypes.h"
#include "engine/nrbf/detail/ByteWriter.h"
#include "engine/nrbf/detail/RecordTypes.h"
#include "engine/nrbf/detail/Utf8.h"

#include <fmt/format.h>

#include <array>
#include <deque>
#include <limits>
#include <map>
#include <optional>

namespace engine::nrbf {

namespace {

using detail::BinaryType;
using detail::PrimitiveType;
using detail::RecordType;

// The _items array of a list, which is written as an object of its own.
template <class T> struct ItemsOf { const List<T>* list; };

using PendingObject = std::variant<const Value*, const MemberSave*, ItemsOf<bool>,
                                   ItemsOf<std::int32_t>, ItemsOf<std::string>>;

// How a class record declares one member. FullClassRecord reads primitive or type only for the
// binary types noted beside them; for the others the defaults are ignored.
struct MemberType {
    BinaryType binary;
    PrimitiveType primitive = PrimitiveType::Int32; // for Primitive and PrimitiveArray
    std::optional<KnownType> type = {};             // for Class and SystemClass
};

// Maps a value to the built-in class it is written as. Null, primitives, String and Class give
// nullopt, so callers that accept strings or class instances, such as Write and EnsureLibraryOf,
// test for those separately.
std::optional<KnownType> ObjectType(const Value& value) {
    switch (value.kind()) {
    case ValueKind::EntryArray:
        return KnownType::Entry;
    case ValueKind::MemberSaveArray:
        return KnownType::MemberSave;
    case ValueKind::BoolList:
        return KnownType::BoolList;
    case ValueKind::IntList:
        return KnownType::IntList;
    case ValueKind::StringList:
        return KnownType::StringList;
    case ValueKind::Vector3:
        return KnownType::Vector3;
    case ValueKind::Vector3Int:
        return KnownType::Vector3Int;
    case ValueKind::Quaternion:
        return KnownType::Quaternion;
    default:
        return std::nullopt;
    }
}

// Counts in the stream are signed 32-bit, so 2147483647 is the largest that passes and one more
// throws. The check comes before the cast, which would otherwise turn a large size into a wrong or
// negative count.
std::int32_t Length(std::size_t size, std::string_view what) {
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw ArgumentException(fmt::format("A save cannot hold {} of {} elements", what, size),
                                "root");
    return static_cast<std::int32_t>(size);
}

// Writes one file and is then used up: the ids, the tables and the output all belong to that file,
// and the root has to receive id 1. The queue holds pointers into the caller's tree, which must
// stay alive and unchanged until Write returns.
class GraphWriter {
public:
    explicit GraphWriter(const WriteOptions& options) : _binder(options.binder) {}

    std::vector<std::byte> Write(const Value& root) {
        if (root.kind() != ValueKind::String && root.kind() != ValueKind::Class &&
            !ObjectType(root))
            throw ArgumentException(
                fmt::format("The root of a save must be an object, not {}", KindName(root.kind())),
                "root");
        // Checked before the first byte is written, so a tree that could not be read back never
        // becomes a file.
        if (NestsDeeperThan(root, kMaxValueDepth))
            throw ArgumentException(
                fmt::format(
                    "The save nests values deeper than {} levels; the reader refuses such files",
                    kMaxValueDepth),
                "root");
        _out.U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        _out.I32(1);  // root id
        _out.I32(-1); // header id
        _out.I32(1);  // format version 1.0
        _out.I32(0);
        // The first id handed out is 1, the root id already stated in the header. Taking any id
        // before this call would make the two disagree.
        _pending.push_back({RegisterId(), &root});
        while (!_pending.empty()) {
            // The entry is copied out before the pop because WriteObject may push more objects.
            // First in, first out means objects follow in the order they were referenced: a root
            // that references A and then B is followed by A, B and only then by what A references.
            const auto [id, object] = _pending.front();
            _pending.pop_front();
            std::visit([&, id = id](auto pointer) { WriteObject(id, pointer); }, object);
        }
        _out.U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
        return _out.Take();
    }

private:
    // Ids of objects the formatter tracks (strings, referenced objects); `emptyString` tells
    // whether the object is the empty string.
    std::int32_t RegisterId(bool emptyString = false) {
        _lastLookedUpEmptyString = emptyString;
        return NextId();
    }
    // Ids of what it does not track: libraries and inline value types.
    std::int32_t NextId() { return _nextId++; }

    void Record(RecordType type) { _out.U8(static_cast<std::uint8_t>(type)); }

    const TypeName& Named(KnownType type) {
        // The binder is asked once per known type and the answer is kept, so each later use of
        // that type gets the same name. If the binder gives no name, the built-in one stays.
        auto& name = _names[static_cast<std::size_t>(type)];
        if (!name) {
            name = NameOf(type);
            if (_binder)
                if (auto bound = _binder->BindToName(*name)) name = std::move(*bound);
        }
        return *name;
    }

    // The same renaming for classes that come with the save data. Nothing is cached here, so the
    // binder must give the same answer each time for instances to share metadata and a library id.
    TypeName Bound(const TypeName& name) const {
        if (_binder)
            if (auto bound = _binder->BindToName(name)) return std::move(*bound);
        return name;
    }

    bool IsSystem(KnownType type) { return IsSystemLibrary(Named(type).library); }

    std::int32_t LibraryId(KnownType type) { return LibraryId(Named(type).library); }

    // A library is announced once, just before the first record that needs it.
    std::int32_t LibraryId(const std::string& library) {
        // Keyed by the library's text after binding, so types from one library share an id. On a
        // first use this writes a whole record, so a call from inside a class record or array
        // header must find the library already announced; otherwise the BinaryLibrary record would
        // land in the middle of the other one.
        auto found = _libraries.find(library);
        if (found != _libraries.end()) return found->second;
        const std::int32_t id = NextId();
        _libraries.emplace(library, id);
        Record(RecordType::BinaryLibrary);
        _out.I32(id);
        String(library);
        return id;
    }

    void EnsureLibrary(KnownType type) {
        if (!IsSystem(type)) LibraryId(type);
    }

    // The formatter announces the library of a member's value before the record holding it.
    void EnsureLibraryOf(const Value& value) {
        // Values without a class of their own, such as numbers, strings and null, announce
        // nothing. System libraries are skipped too, since system class records carry no library
        // id.
        if (const std::optional<KnownType> type = ObjectType(value)) {
            EnsureLibrary(*type);
        } else if (const auto* instance = value.GetOrNull<ClassInstance>()) {
            const TypeName name = Bound(instance->type);
            if (!IsSystemLibrary(name.library)) LibraryId(name.library);
        }
    }

    void String(std::string_view text) {
        if (!detail::IsValidUtf8(text))
            throw ArgumentException(fmt::format("Save strings must be UTF-8; \"{}\" is not",
                                                Utf16ToUtf8(Utf8ToUtf16(text))),
                                    "root");
        // Called only for its limit check; the returned length is not needed.
        Length(text.size(), "a string");
        _out.String(text);
    }

    // Every string is an object of its own, except the empty string: the runtime has a single
    // empty string instance, so the formatter writes every later one as a reference to the first.
    // Looking up an object it has written before costs the formatter an id, unless that object
    // is the one it registered or looked up last; the skipped id shows in every id after it.
    void StringObject(std::string_view text) {
        if (text.empty() && _emptyStringId) {
            // Say "" takes id 5 and "a" then takes id 6. The next "" uses up id 7 without writing
            // it and refers to 5, so the next object gets id 8. Had the second "" come straight
            // after the first, nothing would be skipped.
            if (!_lastLookedUpEmptyString) NextId();
            _lastLookedUpEmptyString = true;
            Record(RecordType::MemberReference);
            _out.I32(*_emptyStringId);
            return;
        }
        const std::int32_t id = RegisterId(text.empty());
        if (text.empty()) _emptyStringId = id;
        Record(RecordType::BinaryObjectString);
        _out.I32(id);
        String(text);
    }

    // Picks the shortest record: one null takes 1 byte, 2 to 255 take 2 bytes and longer runs take
    // 5. Callers pass a count of at least 1.
    void NullRun(std::int32_t count) {
        if (count == 1) {
            Record(RecordType::ObjectNull);
        } else if (count < 256) {
            Record(RecordType::ObjectNullMultiple256);
            _out.U8(static_cast<std::uint8_t>(count));
        } else {
            Record(RecordType::ObjectNullMultiple);
            _out.I32(count);
        }
    }

    // The id is fixed here, when the reference is written, and the object itself follows once the
    // queue reaches it. Registering also ends a run of empty strings, so the next one skips an id.
    void Reference(PendingObject object) {
        const std::int32_t id = RegisterId();
        Record(RecordType::MemberReference);
        _out.I32(id);
        _pending.push_back({id, object});
    }

    // The class record of one instance: full metadata for the first instance of a class, a
    // ClassWithId that reuses it for every later one.
    void ClassRecord(KnownType type, std::int32_t id, std::span<const MemberType> memberTypes) {
        // try_emplace stores this id only if the type is new. In a root entry array with id 1 and
        // library id 2, the first entry is -3 and its key 4; the second entry is -5 and names -3
        // as the source of its metadata. The member types passed for later instances are not used.
        auto [reused, added] = _metadata.try_emplace(type, id);
        if (!added) return ReusedClassRecord(id, reused->second);
        const auto members = MembersOf(type);
        // Four slots fit the widest built-in class, the quaternion. A known class with more
        // members needs a larger array here and, if it is written by VectorRecord, there as well.
        std::array<std::string_view, 4> names;
        for (std::size_t i = 0; i < members.size(); ++i) names[i] = members[i].name;
        FullClassRecord(id, Named(type), std::span(names).first(members.size()), memberTypes);
    }

    void ReusedClassRecord(std::int32_t id, std::int32_t metadataId) {
        Record(RecordType::ClassWithId);
        _out.I32(id);
        _out.I32(metadataId);
    }

    void FullClassRecord(std::int32_t id, const TypeName& name,
                         std::span<const std::string_view> memberNames,
                         std::span<const MemberType> memberTypes) {
        const bool system = IsSystemLibrary(name.library);
        Record(system ? RecordType::SystemClassWithMembersAndTypes
                      : RecordType::ClassWithMembersAndTypes);
        _out.I32(id);
        String(name.type);
        _out.I32(Length(memberNames.size(), "a class with"));
        for (const std::string_view member : memberNames) String(member);
        // All binary types come first and their extra details follow in a second pass, so the two
        // loops must visit the members in the same order. Plain strings and objects have no
        // details and add nothing in the second pass.
        for (const MemberType& member : memberTypes)
            _out.U8(static_cast<std::uint8_t>(member.binary));
        for (const MemberType& member : memberTypes) {
            switch (member.binary) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                _out.U8(static_cast<std::uint8_t>(member.primitive));
                break;
            case BinaryType::SystemClass:
                String(Named(*member.type).type);
                break;
            case BinaryType::Class:
                String(Named(*member.type).type);
                _out.I32(LibraryId(*member.type));
                break;
            default:
                break;
            }
        }
        // The class's own library id closes the record. Like the one for a member's class above,
        // it must already be announced, so callers run EnsureLibrary or LibraryId before they get
        // here.
        if (!system) _out.I32(LibraryId(name.library));
    }

    static MemberType FieldMember(FieldType type) {
        if (const std::optional<PrimitiveType> primitive = detail::PrimitiveOf(type))
            return {BinaryType::Primitive, *primitive};
        return {type == FieldType::String ? BinaryType::String : BinaryType::Object};
    }

    // An object of a serialisable class, as the formatter writes a [Serializable] class: typed
    // metadata for its first instance, primitives raw, strings as string objects.
    void InstanceRecord(std::int32_t id, const ClassInstance& instance) {
        const TypeName name = Bound(instance.type);
        // Each member is compared with those before it, so a repeated name is caught at its second
        // use.
        for (std::size_t i = 0; i < instance.members.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (instance.members[i].name == instance.members[j].name)
                    throw ArgumentException(
                        fmt::format("Member \"{}\" of class \"{}\" is given twice",
                                    instance.members[i].name, instance.type.type),
                        "root");
        // The As calls further down rely on this check: they pick the type from the declaration,
        // not from what the value holds.
        for (const ClassMember& member : instance.members)
            if (!Fits(member.value, member.type))
                throw ArgumentException(
                    fmt::format("Member \"{}\" of class \"{}\" is declared {} but holds {}",
                                member.name, instance.type.type, FieldTypeName(member.type),
                                KindName(member.value.kind())),
                    "root");
        // The class's library takes its id first, then those of its Object members in member
        // order. This happens for later instances as well, since their members may bring in a
        // library not seen before.
        if (!IsSystemLibrary(name.library)) LibraryId(name.library);
        for (const ClassMember& member : instance.members)
            if (member.type == FieldType::Object) EnsureLibraryOf(member.value);

        // Instances share metadata only when their members match (a hand-built value may differ).
        std::string signature = name.library + '\n' + name.type;
        // Name, declared type and order all count. Two instances of one class that declare coins
        // as Int32 and as Int64 get different signatures, so each is written with full metadata
        // instead of the second being read with the wrong layout.
        for (const ClassMember& member : instance.members)
            signature += fmt::format("\n{}:{}", member.name, static_cast<int>(member.type));
        auto [reused, added] = _classMetadata.try_emplace(std::move(signature), id);
        if (!added) {
            ReusedClassRecord(id, reused->second);
        } else {
            std::vector<std::string_view> names;
            std::vector<MemberType> types;
            for (const ClassMember& member : instance.members) {
                names.push_back(member.name);
                types.push_back(FieldMember(member.type));
            }
            FullClassRecord(id, name, names, types);
        }
        // Values follow in the order of the metadata. Primitives carry no tag because their type
        // is declared there; an Object member goes through MemberValue, which adds one.
        for (const ClassMember& member : instance.members) {
            const Value& value = member.value;
            switch (member.type) {
            case FieldType::Boolean:
                _out.U8(value.As<bool>() ? 1 : 0);
                break;
            case FieldType::Int32:
                _out.I32(value.As<std::int32_t>());
                break;
            case FieldType::Int64:
                _out.I64(value.As<std::int64_t>());
                break;
            case FieldType::Single:
                _out.F32(value.As<float>());
                break;
            case FieldType::Double:
                _out.F64(value.As<double>());
                break;
            case FieldType::String:
                if (value.IsNull())
                    Record(RecordType::ObjectNull);
                else
                    StringObject(value.As<std::string>());
                break;
            case FieldType::Object:
                MemberValue(value);
                break;
            }
        }
    }

    MemberType ClassMemberType(KnownType type) {
        // Int32 only fills the primitive slot, which is not read for class types.
        return {IsSystem(type) ? BinaryType::SystemClass : BinaryType::Class, PrimitiveType::Int32,
                type};
    }

    // Entries and member saves: a string and a value. The formatter takes the declared type of the
    // value from the first instance it writes: a surrogate vector there makes it that class,
    // anything else leaves it Object.
    void KeyValueRecord(KnownType type, std::int32_t id, const std::string& key,
                        const Value& value) {
        // Both libraries are announced before ClassRecord begins, the container's first and the
        // value's second, which also settles the order of their ids. A vector's library id may
        // then be named inside the metadata without a record breaking in.
        EnsureLibrary(type);
        const std::optional<KnownType> valueType = ObjectType(value);
        EnsureLibraryOf(value);
        const bool vector = value.Is<engine::Vector3>() || value.Is<engine::Vector3Int>() ||
                            value.Is<engine::Quaternion>();
        const std::array<MemberType, 2> types = {MemberType{BinaryType::String},
                                                 vector ? ClassMemberType(*valueType)
                                                        : MemberType{BinaryType::Object}};
        ClassRecord(type, id, types);
        // The key comes before the value because both take ids from the same counter: a new key
        // "pos" with id 4 gives a vector after it the reference id 5.
        StringObject(key);
        MemberValue(value);
    }

    void MemberValue(const Value& value) {
        // A member declared Object does not say what it holds, so a primitive is preceded by a
        // record type and its own primitive type.
        auto boxed = [&](PrimitiveType type) {
            Record(RecordType::MemberPrimitiveTyped);
            _out.U8(static_cast<std::uint8_t>(type));
        };
        switch (value.kind()) {
        case ValueKind::Null:
            Record(RecordType::ObjectNull);
            return;
        case ValueKind::Bool:
            boxed(PrimitiveType::Boolean);
            _out.U8(value.As<bool>() ? 1 : 0);
            return;
        case ValueKind::Int32:
            boxed(PrimitiveType::Int32);
            _out.I32(value.As<std::int32_t>());
            return;
        case ValueKind::Int64:
            boxed(PrimitiveType::Int64);
            _out.I64(value.As<std::int64_t>());
            return;
        case ValueKind::Float:
            boxed(PrimitiveType::Single);
            _out.F32(value.As<float>());
            return;
        case ValueKind::Double:
            boxed(PrimitiveType::Double);
            _out.F64(value.As<double>());
            return;
        case ValueKind::String:
            StringObject(value.As<std::string>());
            return;
        default:
            Reference(&value);
            return;
        }
    }

    // Writes only the header; the caller must follow it with exactly length elements. The
    // element's library is announced first because the header ends with its id when the class is
    // not a system one.
    void ArrayHeader(std::int32_t id, KnownType element, std::size_t length) {
        EnsureLibrary(element);
        Record(RecordType::BinaryArray);
        _out.I32(id);
        _out.U8(static_cast<std::uint8_t>(detail::BinaryArrayType::Single));
        _out.I32(1); // rank
        _out.I32(Length(length, "an array"));
        const MemberType type = ClassMemberType(element);
        _out.U8(static_cast<std::uint8_t>(type.binary));
        String(Named(element).type);
        if (type.binary == BinaryType::Class) _out.I32(LibraryId(element));
    }

    void WriteObject(std::int32_t id, const Value* value) {
        switch (value->kind()) {
        // Only a root string arrives here, with the id Write gave it. Strings inside other objects
        // are written in place by StringObject and are never queued.
        case ValueKind::String:
            Record(RecordType::BinaryObjectString);
            _out.I32(id);
            String(value->As<std::string>());
            return;
        case ValueKind::EntryArray: {
            const auto& entries = value->As<EntryArray>();
            ArrayHeader(id, KnownType::Entry, entries.size());
            // Entries are value types: written inline, with negative ids.
            for (const Entry& entry : entries)
                KeyValueRecord(KnownType::Entry, -NextId(), entry.key, entry.value);
            return;
        }
        case ValueKind::MemberSaveArray: {
            const auto& members = value->As<MemberSaveArray>();
            ArrayHeader(id, KnownType::MemberSave, members.size());
            // Present members become references and neighbouring nulls are merged. For [a, null,
            // null, b] this writes a reference, one run of 2 and a reference; a and b themselves
            // come after the array.
            for (std::size_t i = 0; i < members.size();) {
                if (members[i]) {
                    Reference(&*members[i++]);
                    continue;
                }
                std::size_t end = i;
                while (end < members.size() && !members[end]) ++end;
                NullRun(static_cast<std::int32_t>(end - i));
                i = end;
            }
            return;
        }
        case ValueKind::BoolList:
            ListRecord(id, KnownType::BoolList, value->As<BoolList>());
            return;
        case ValueKind::IntList:
            ListRecord(id, KnownType::IntList, value->As<IntList>());
            return;
        case ValueKind::StringList:
            ListRecord(id, KnownType::StringList, value->As<StringList>());
            return;
        case ValueKind::Vector3: {
            const auto& v = value->As<engine::Vector3>();
            VectorRecord(id, KnownType::Vector3, PrimitiveType::Single);
            // Components follow the class record raw and must keep the order in which MembersOf
            // lists the fields.
            _out.F32(v.x), _out.F32(v.y), _out.F32(v.z);
            return;
        }
        case ValueKind::Vector3Int: {
            const auto& v = value->As<engine::Vector3Int>();
            VectorRecord(id, KnownType::Vector3Int, PrimitiveType::Int32);
            _out.I32(v.x), _out.I32(v.y), _out.I32(v.z);
            return;
        }
        case ValueKind::Quaternion: {
            const auto& q = value->As<engine::Quaternion>();
            VectorRecord(id, KnownType::Quaternion, PrimitiveType::Single);
            _out.F32(q.x), _out.F32(q.y), _out.F32(q.z), _out.F32(q.w);
            return;
        }
        case ValueKind::Class:
            InstanceRecord(id, value->As<ClassInstance>());
            return;
        default:
            break; // primitives are never written as objects of their own
        }
    }

    void WriteObject(std::int32_t id, const MemberSave* member) {
        KeyValueRecord(KnownType::MemberSave, id, member->guid, member->data);
    }

    void VectorRecord(std::int32_t id, KnownType type, PrimitiveType component) {
        EnsureLibrary(type);
        std::array<MemberType, 4> types;
        // All components share one type, so four slots are filled and only as many as the class
        // has members are passed on.
        types.fill(MemberType{BinaryType::Primitive, component});
        ClassRecord(type, id, std::span(types).first(MembersOf(type).size()));
    }

    template <class T> void ListRecord(std::int32_t id, KnownType type, const List<T>& list) {
        const std::int32_t size = Length(list.items.size(), "a list");
        // A smaller capacity would leave fewer array slots than items and make the spare count
        // negative when the items array is written.
        if (list.capacity < size)
            throw ArgumentException(fmt::format("A {} has capacity {} for {} items",
                                                ShortName(type), list.capacity, size),
                                    "root");
        EnsureLibrary(type);
        // A string array needs no further detail in the metadata, whereas arrays of bool and int
        // also name their element type.
        MemberType items{BinaryType::StringArray};
        if constexpr (!std::is_same_v<T, std::string>)
            items = {BinaryType::PrimitiveArray,
                     std::is_same_v<T, bool> ? PrimitiveType::Boolean : PrimitiveType::Int32};
        const std::array<MemberType, 3> types = {
            items, MemberType{BinaryType::Primitive, PrimitiveType::Int32},
            MemberType{BinaryType::Primitive, PrimitiveType::Int32}};
        ClassRecord(type, id, types);
        // The three values match the three declared types. Items [3, 1] with capacity 4 and
        // version 2 give a reference to the array, size 2 and version 2; the array written later
        // holds 3, 1, 0, 0.
        Reference(ItemsOf<T>{&list});
        _out.I32(size);
        _out.I32(list.version);
    }

    // The _items array is as long as the capacity; the spare slots hold default values.
    template <class T> void WriteObject(std::int32_t id, ItemsOf<T> items) {
        const List<T>& list = *items.list;
        // Never negative, because ListRecord checked the capacity before it queued this array.
        const auto spare =
            static_cast<std::int32_t>(list.capacity - static_cast<std::int32_t>(list.items.size()));
        if constexpr (std::is_same_v<T, std::string>) {
            Record(RecordType::ArraySingleString);
            _out.I32(id);
            _out.I32(list.capacity);
            for (const std::string& item : list.items) StringObject(item);
            // Spare string slots are null, not empty strings, and fit in one run; the test keeps a
            // full list from writing a run of zero.
            if (spare > 0) NullRun(spare);
        } else {
            Record(RecordType::ArraySinglePrimitive);
            _out.I32(id);
            _out.I32(list.capacity);
            _out.U8(static_cast<std::uint8_t>(std::is_same_v<T, bool> ? PrimitiveType::Boolean
                                                                      : PrimitiveType::Int32));
            for (const T item : list.items) {
                if constexpr (std::is_same_v<T, bool>)
                    _out.U8(item ? 1 : 0);
                else
                    _out.I32(item);
            }
            // Primitive arrays have no shorthand for repeated defaults, so each spare slot is
            // written out as false or 0.
            for (std::int32_t i = 0; i < spare; ++i) {
                if constexpr (std::is_same_v<T, bool>)
                    _out.U8(0);
                else
                    _out.I32(0);
            }
        }
    }

    struct Pending {
        std::int32_t id;
        PendingObject object;
    };

    // Not owned, and may be null, in which case names are written unchanged.
    const TypeNameBinder* _binder;
    detail::ByteWriter _out;
    std::int32_t _nextId = 1;
    std::map<std::string, std::int32_t> _libraries;
    std::map<KnownType, std::int32_t> _metadata; // class -> id of its first instance
    std::map<std::string, std::int32_t>
        _classMetadata; // catalogue class and members -> first instance
    // Indexed by the value of KnownType, so a new known type needs the array to grow with it.
    std::array<std::optional<TypeName>, 8> _names;
    std::deque<Pending> _pending;
    // Unset until StringObject writes the first empty string; later ones refer back to this id.
    std::optional<std::int32_t> _emptyStringId;
    bool _lastLookedUpEmptyString = false;
};

} // namespace

// A new GraphWriter for each call starts the ids at 1 and leaves nothing over from an earlier
// file.
std::vector<std::byte> Write(const Value& root, const WriteOptions& options) {
    return GraphWriter(options).Write(root);
}

} // namespace engine::nrbf
