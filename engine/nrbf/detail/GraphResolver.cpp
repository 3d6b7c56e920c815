/*
 * Turns a graph of parsed records, whose slots point at each other by object id, into one tree of
 * values. ResolveRoot enters at the root id, ObjectValue picks a builder by the kind of object,
 * and the builders hand member slots to SlotValue, which follows references back into ObjectValue.
 * An object referenced twice is built twice, so one running byte budget covers the whole walk,
 * while a depth limit and a per-object flag stop runaway nesting and cycles. Data that does not
 * fit ends the walk with an exception carrying its offset.
 */
#include "engine/nrbf/detail/GraphResolver.h"

#include "engine/nrbf/detail/ByteReader.h"

#include <fmt/format.h>

namespace engine::nrbf::detail {

namespace {

// Marks an object as being built for the lifetime of the guard; meeting it again inside itself
// means the data holds a cycle, which a tree of values cannot represent.
class CycleGuard {
public:
    // The flag is tested before it is set. When the constructor throws, this guard's destructor
    // does not run, so the flag stays with the outer guard that set it.
    explicit CycleGuard(Object& object) : _object(object) {
        if (_object.resolving)
            ByteReader::FailAt(_object.offset,
                               "this object contains itself; saves cannot hold cycles");
        _object.resolving = true;
    }
    // Runs on normal return and on exceptions alike. Clearing the flag is what lets two siblings
    // refer to the same object: the second visit finds it unset and builds another copy.
    ~CycleGuard() { _object.resolving = false; }
    // A copy would clear the flag when it died, while the object was still being built.
    CycleGuard(const CycleGuard&) = delete;
    CycleGuard& operator=(const CycleGuard&) = delete;

private:
    Object& _object;
};

// Yields the type names used in error messages; whatever is none of the four tested types is
// reported as Double.
template <class T> const char* PrimitiveName() {
    if constexpr (std::is_same_v<T, bool>)
        return "Boolean";
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return "Int32";
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return "Int64";
    else if constexpr (std::is_same_v<T, float>)
        return "Single";
    else
        return "Double";
}

const char* PrimitiveName(const PrimitiveValue& primitive) {
    return std::visit([](auto v) { return PrimitiveName<decltype(v)>(); }, primitive);
}

} // namespace

GraphResolver::GraphResolver(RecordGraph& graph, std::size_t budget, int maxDepth)
    : _graph(graph), _budget(budget), _maxDepth(maxDepth) {}

// The root has no slot that refers to it, so a missing root object is reported at the header's
// offset.
Value GraphResolver::ResolveRoot() { return ObjectValue(_graph.rootId, _graph.headerOffset, 0); }

// Called before the matching allocation, so an oversized claim fails before memory is reserved.
// Because _used never exceeds _budget, the subtraction cannot wrap, whereas _used + bytes could.
// With a budget of 100 and 90 used, a charge of 20 fails against the 10 left and a charge of 10
// still passes.
void GraphResolver::Charge(std::size_t bytes, std::size_t offset) {
    if (bytes > _budget - _used)
        ByteReader::FailAt(
            offset,
            fmt::format("the decoded save would exceed {} bytes; repeated references or null "
                        "runs expand it too far",
                        _budget));
    _used += bytes;
}

// The offset is that of the place holding the reference, since an undefined object has none of its
// own. The result is not const because CycleGuard sets a flag on it.
Object& GraphResolver::Find(std::int32_t id, std::size_t referenceOffset) {
    auto found = _graph.objects.find(id);
    if (found == _graph.objects.end())
        ByteReader::FailAt(
            referenceOffset,
            fmt::format("reference to object {}, which the data does not define", id));
    return found->second;
}

// Words an object for error messages. A layout needs a declaration or a known type here, as the
// type is dereferenced without a check when there is no declaration.
std::string GraphResolver::Describe(const Object& object) const {
    if (std::holds_alternative<StringObject>(object.body)) return "String";
    if (const auto* instance = std::get_if<ClassObject>(&object.body)) {
        const ClassLayout& layout = _graph.layouts[instance->layout];
        return layout.declared ? layout.declared->name.type : std::string(ShortName(*layout.type));
    }
    const auto& array = std::get<ArrayObject>(object.body);
    switch (array.element) {
    case ArrayObject::Element::Entry:
        return "Entry[]";
    case ArrayObject::Element::MemberSave:
        return "MemberSave[]";
    case ArrayObject::Element::Primitive:
        return std::string(Name(array.primitive)) + "[]";
    case ArrayObject::Element::String:
        return "String[]";
    case ArrayObject::Element::Object:
        return "Object[]";
    }
    return "array";
}

// Following a reference can itself throw: if the id is undefined, that error replaces the message
// the caller was putting together.
std::string GraphResolver::Describe(const Slot& slot) {
    switch (slot.kind) {
    case Slot::Kind::Null:
    case Slot::Kind::NullRun:
        return "null";
    case Slot::Kind::Primitive:
        return PrimitiveName(slot.primitive);
    case Slot::Kind::Reference:
        return Describe(Find(slot.number, slot.offset));
    }
    return "unknown";
}

Value GraphResolver::ObjectValue(std::int32_t id, std::size_t referenceOffset, int depth) {
    Object& object = Find(id, referenceOffset);
    // The limit is inclusive: with a maximum of 2, objects at depths 0, 1 and 2 pass and one at
    // depth 3 fails. Checking here, before any builder runs, bounds the recursion.
    if (depth > _maxDepth)
        ByteReader::FailAt(object.offset,
                           fmt::format("values nest deeper than {} levels", _maxDepth));
    // Held until the return, so it covers everything built beneath this object.
    CycleGuard guard(object);
    if (const auto* text = std::get_if<StringObject>(&object.body)) {
        // Charged on each visit, because each reference to a shared string produces its own copy
        // of the text.
        Charge(text->value.size(), object.offset);
        return text->value;
    }
    if (const auto* instance = std::get_if<ClassObject>(&object.body))
        return ClassValue(object, *instance, depth);
    return ArrayValue(object, std::get<ArrayObject>(object.body), depth);
}

Value GraphResolver::SlotValue(const Slot& slot, int depth) {
    switch (slot.kind) {
    case Slot::Kind::Null:
        return Value();
    case Slot::Kind::Primitive:
        return std::visit([](auto v) { return Value(v); }, slot.primitive);
    case Slot::Kind::Reference:
        // This is the one step that deepens the count; the builders pass on the depth they were
        // given.
        return ObjectValue(slot.number, slot.offset, depth + 1);
    // One run slot stands for several elements, so it has no single value. MemberSaves expands
    // runs itself and does not bring them here.
    case Slot::Kind::NullRun:
        break;
    }
    ByteReader::FailAt(slot.offset, "a run of nulls where one value was expected");
}

// Translates a position in the known member list into the position used by the record, so the data
// may store members in another order. If a list's size is stored first and its items second, index
// 0 (the items) maps to 1 and index 1 (the size) maps to 0.
const Slot& GraphResolver::Member(const ClassObject& instance, std::size_t knownIndex) const {
    return instance.members[_graph.layouts[instance.layout].recordIndex[knownIndex]];
}

// Accepts nothing but a reference to a string object; a null is an error and does not turn into an
// empty string.
std::string GraphResolver::StringMember(const Object& owner, const ClassObject& instance,
                                        std::size_t knownIndex) {
    const KnownType type = *_graph.layouts[instance.layout].type;
    const std::string_view name = MembersOf(type)[knownIndex].name;
    const Slot& slot = Member(instance, knownIndex);
    if (slot.kind == Slot::Kind::Reference) {
        Object& target = Find(slot.number, slot.offset);
        if (const auto* text = std::get_if<StringObject>(&target.body)) {
            Charge(text->value.size(), slot.offset);
            return text->value;
        }
    }
    ByteReader::FailAt(slot.offset,
                       fmt::format("member \"{}\" of the {} at offset {} is {}, not a String", name,
                                   ShortName(type), owner.offset, Describe(slot)));
}

// The stored type must be exactly T. Nothing is widened or converted, so an Int32 slot does not
// satisfy a request for a float.
template <class T> T GraphResolver::PrimitiveMember(const Object& owner,
                                                    const ClassObject& instance,
                                                    std::size_t knownIndex) {
    const KnownType type = *_graph.layouts[instance.layout].type;
    const Slot& slot = Member(instance, knownIndex);
    if (slot.kind == Slot::Kind::Primitive)
        if (const T* value = std::get_if<T>(&slot.primitive)) return *value;
    ByteReader::FailAt(slot.offset,
                       fmt::format("member \"{}\" of the {} at offset {} is {}, not {}",
                                   MembersOf(type)[knownIndex].name, ShortName(type), owner.offset,
                                   Describe(slot), PrimitiveName<T>()));
}

// Builds an instance of a declared class. The layout's members and the instance's slots run in
// parallel, and the result keeps the record's member order, not that of the declaration.
Value GraphResolver::InstanceValue(const Object& object, const ClassObject& instance, int depth) {
    const ClassLayout& layout = _graph.layouts[instance.layout];
    const ClassDeclaration& declared = *layout.declared;
    // Counts all stored members, including those skipped below, so the charge is at least what the
    // reserve takes.
    Charge(sizeof(ClassInstance) + layout.members.size() * sizeof(ClassMember), object.offset);
    ClassInstance result;
    result.type = declared.name;
    result.members.reserve(layout.members.size());
    for (std::size_t i = 0; i < layout.members.size(); ++i) {
        const std::size_t k = layout.members[i].field;
        // A member without a declared field is dropped before its slot is resolved, so whatever it
        // refers to is neither built nor charged.
        if (k == ClassLayout::Member::kUndeclared) continue;
        const ClassField& field = declared.fields[k];
        const Slot& slot = instance.members[i];
        Value stored = SlotValue(slot, depth);
        // The slot is resolved by what the data holds and then fitted to the declared field type;
        // an empty result means the field cannot take it.
        std::optional<Value> converted = ConvertTo(stored, field.type);
        if (!converted)
            ByteReader::FailAt(
                slot.offset,
                fmt::format("member \"{}\" of the class \"{}\" at offset {} is {}, which a "
                            "field of type {} cannot hold",
                            field.name, declared.name.type, object.offset, KindName(stored.kind()),
                            FieldTypeName(field.type)));
        result.members.push_back({field.name, field.type, std::move(*converted)});
    }
    return result;
}

Value GraphResolver::ClassValue(const Object& object, const ClassObject& instance, int depth) {
    // Has to come first: the known type is an optional that is dereferenced next, and a declared
    // class need not have one.
    if (_graph.layouts[instance.layout].declared) return InstanceValue(object, instance, depth);
    const KnownType type = *_graph.layouts[instance.layout].type;
    switch (type) {
    case KnownType::Entry:
    case KnownType::MemberSave:
        // Entries and MemberSaves unpack these two from their arrays directly, so getting here
        // means some other slot or the root refers to one.
        ByteReader::FailAt(object.offset,
                           fmt::format("the {} stands on its own; saves hold it only as an array "
                                       "element",
                                       ShortName(type)));
    case KnownType::BoolList:
        return ListValue<bool>(object, instance);
    case KnownType::IntList:
        return ListValue<std::int32_t>(object, instance);
    case KnownType::StringList:
        return ListValue<std::string>(object, instance);
    case KnownType::Vector3:
        return engine::Vector3(PrimitiveMember<float>(object, instance, 0),
                               PrimitiveMember<float>(object, instance, 1),
                               PrimitiveMember<float>(object, instance, 2));
    case KnownType::Vector3Int:
        return engine::Vector3Int(PrimitiveMember<std::int32_t>(object, instance, 0),
                                  PrimitiveMember<std::int32_t>(object, instance, 1),
                                  PrimitiveMember<std::int32_t>(object, instance, 2));
    case KnownType::Quaternion: {
        // Members are indexed x, y, z, w, but the constructor takes w first. All four are floats,
        // so a mix-up would compile and quietly give another rotation.
        const float x = PrimitiveMember<float>(object, instance, 0),
                    y = PrimitiveMember<float>(object, instance, 1),
                    z = PrimitiveMember<float>(object, instance, 2),
                    w = PrimitiveMember<float>(object, instance, 3);
        return engine::Quaternion(w, x, y, z);
    }
    }
    ByteReader::FailAt(object.offset, "a class the reader cannot build");
}

// Reads the backing array straight from the graph, because ArrayValue refuses primitive and string
// arrays. Known members 0, 1 and 2 are the items, the size and the version.
template <class T>
List<T> GraphResolver::ListValue(const Object& object, const ClassObject& instance) {
    const std::string name = std::string(ShortName(*_graph.layouts[instance.layout].type));
    const std::int32_t size = PrimitiveMember<std::int32_t>(object, instance, 1);
    const std::int32_t version = PrimitiveMember<std::int32_t>(object, instance, 2);
    const Slot& itemsSlot = Member(instance, 0);
    // Stays null when the slot is no reference or its target is no array; both cases then end in
    // the error for a wrong _items.
    const ArrayObject* items = nullptr;
    if (itemsSlot.kind == Slot::Kind::Reference)
        items = std::get_if<ArrayObject>(&Find(itemsSlot.number, itemsSlot.offset).body);

    // Strings may sit in a String or an Object array, since ListStrings checks each element it
    // takes. Primitive elements must match exactly, because the raw bytes are decoded below
    // without another check.
    bool fits = false;
    if (items) {
        if constexpr (std::is_same_v<T, std::string>)
            fits = items->element == ArrayObject::Element::String ||
                   items->element == ArrayObject::Element::Object;
        else
            fits = items->element == ArrayObject::Element::Primitive &&
                   items->primitive ==
                       (std::is_same_v<T, bool> ? PrimitiveType::Boolean : PrimitiveType::Int32);
    }
    if (!fits)
        ByteReader::FailAt(
            itemsSlot.offset,
            fmt::format("the _items of the {} at offset {} is {}, not an array of its "
                        "elements",
                        name, object.offset, Describe(itemsSlot)));
    // The array's length is the capacity, so a size below it is normal: size 3 with length 4 keeps
    // three elements and ignores the fourth.
    if (size < 0 || size > items->length)
        ByteReader::FailAt(object.offset,
                           fmt::format("the _size {} of the {} is outside its _items array of {} "
                                       "elements",
                                       size, name, items->length));
    // For strings this covers the string objects themselves; ListStrings charges their text
    // separately.
    Charge(static_cast<std::size_t>(size) * sizeof(T), object.offset);

    std::vector<T> values;
    if constexpr (std::is_same_v<T, std::string>) {
        values = ListStrings(object, *items, size);
    } else {
        values.reserve(static_cast<std::size_t>(size));
        const auto stride = static_cast<std::size_t>(SizeOf(items->primitive));
        for (std::size_t i = 0; i < static_cast<std::size_t>(size); ++i) {
            const std::byte* p = items->raw.data() + i * stride;
            if constexpr (std::is_same_v<T, bool>) {
                // Any nonzero byte counts as true.
                values.push_back(*p != std::byte{0});
            } else {
                std::uint32_t bits = 0;
                // The raw bytes are little-endian, so the highest one is taken first.
                for (int b = 3; b >= 0; --b)
                    bits = (bits << 8) | std::to_integer<std::uint32_t>(p[b]);
                values.push_back(static_cast<std::int32_t>(bits));
            }
        }
    }
    // Passes the array length on as the capacity. The size check above keeps it from falling below
    // the number of values, a list that Write would reject.
    return List<T>(std::move(values), items->length, version);
}

std::vector<std::string> GraphResolver::ListStrings(const Object& list, const ArrayObject& items,
                                                    std::int32_t size) {
    std::vector<std::string> values;
    values.reserve(static_cast<std::size_t>(size));
    for (const Slot& slot : items.slots) {
        const auto index = static_cast<std::int32_t>(values.size());
        // Tested before the slot's kind, so nulls in the unused tail are not errors. With size 2
        // and the slots "a", "b" and a run of two nulls, the third round stops here; with size 3
        // the run would be reported as element 2.
        if (index >= size) break; // the rest is spare capacity
        if (slot.kind == Slot::Kind::Reference) {
            Object& target = Find(slot.number, slot.offset);
            if (const auto* text = std::get_if<StringObject>(&target.body)) {
                Charge(text->value.size(), slot.offset);
                values.push_back(text->value);
                continue;
            }
        }
        ByteReader::FailAt(
            slot.offset,
            fmt::format("element {} of the List<String> at offset {} is {}; the list holds "
                        "only non-null strings",
                        index, list.offset, Describe(slot)));
    }
    return values;
}

// Chooses a builder by the array's declared element kind; the depth passes through unchanged.
Value GraphResolver::ArrayValue(const Object& object, const ArrayObject& array, int depth) {
    switch (array.element) {
    case ArrayObject::Element::Entry:
        return Entries(object, array, depth);
    case ArrayObject::Element::MemberSave:
        return MemberSaves(object, array, depth);
    case ArrayObject::Element::Object:
        // An object array is read as the array its elements make it: entries or member saves.
        for (const Slot& slot : array.slots) {
            // Leading nulls say nothing about the element type. The first reference decides, and
            // the chosen builder then goes over all slots from the start, so leading nulls pass in
            // an array of member saves but fail in one of entries.
            if (slot.kind != Slot::Kind::Reference) continue;
            const Object& first = Find(slot.number, slot.offset);
            if (const auto* instance = std::get_if<ClassObject>(&first.body)) {
                const std::optional<KnownType> type = _graph.layouts[instance->layout].type;
                if (type == KnownType::Entry) return Entries(object, array, depth);
                if (type == KnownType::MemberSave) return MemberSaves(object, array, depth);
            }
            ByteReader::FailAt(object.offset,
                               fmt::format("an Object array holding {}; only arrays of entries and "
                                           "member saves can be read",
                                           Describe(first)));
        }
        ByteReader::FailAt(
            object.offset,
            "an Object array without elements to tell its type; only arrays of entries "
            "and member saves can be read");
    case ArrayObject::Element::Primitive:
    case ArrayObject::Element::String:
        break;
    }
    ByteReader::FailAt(object.offset, fmt::format("a {} can only be read as the _items of a list",
                                                  Describe(object)));
}

// Returns the object behind a slot once its class is confirmed. Nulls and null runs fail too, so a
// caller that allows them must deal with them first.
Object& GraphResolver::Element(const Slot& slot, std::size_t index, const Object& array,
                               KnownType type) {
    if (slot.kind == Slot::Kind::Reference) {
        Object& target = Find(slot.number, slot.offset);
        if (const auto* instance = std::get_if<ClassObject>(&target.body))
            if (_graph.layouts[instance->layout].type == type) return target;
    }
    ByteReader::FailAt(
        slot.offset,
        fmt::format("element {} of the {} array at offset {} is {}; the array holds only "
                    "{} elements",
                    index, ShortName(type), array.offset, Describe(slot), ShortName(type)));
}

// Each slot must refer to an entry, so nulls are rejected and the number of entries built so far
// doubles as the element index.
EntryArray GraphResolver::Entries(const Object& object, const ArrayObject& array, int depth) {
    Charge(static_cast<std::size_t>(array.length) * sizeof(Entry), object.offset);
    EntryArray entries;
    entries.reserve(static_cast<std::size_t>(array.length));
    for (const Slot& slot : array.slots) {
        Object& element = Element(slot, entries.size(), object, KnownType::Entry);
        // Elements are fetched without ObjectValue, so the guard is taken here; an entry whose
        // value refers back to it is then reported as a cycle.
        CycleGuard guard(element);
        const auto& instance = std::get<ClassObject>(element.body);
        Entry entry;
        entry.key = StringMember(element, instance, 0);
        // The value may be null, and the entry itself adds no level: in an array at depth 0, an
        // object held as a value is at depth 1.
        entry.value = SlotValue(Member(instance, 1), depth);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Unlike Entries, accepts null elements and keeps them as empty places, so positions in the result
// match those in the stored array.
MemberSaveArray GraphResolver::MemberSaves(const Object& object, const ArrayObject& array,
                                           int depth) {
    // Pays for all places up front, including those that a short null run expands into.
    Charge(static_cast<std::size_t>(array.length) * sizeof(Nullable<MemberSave>), object.offset);
    MemberSaveArray members;
    members.reserve(static_cast<std::size_t>(array.length));
    for (const Slot& slot : array.slots) {
        if (slot.kind == Slot::Kind::Null || slot.kind == Slot::Kind::NullRun) {
            // In a run, slot.number is the count of nulls, whereas in a reference it is an object
            // id. A run of 3 at the start adds three empty places, so the next element is reported
            // as index 3.
            members.resize(members.size() + static_cast<std::size_t>(
                                                slot.kind == Slot::Kind::Null ? 1 : slot.number));
            continue;
        }
        Object& element = Element(slot, members.size(), object, KnownType::MemberSave);
        // Charged for filled elements on top of the place already paid for; nulls cost the place
        // alone.
        Charge(sizeof(MemberSave), slot.offset);
        // Covers the data member resolved below, so a member save that its own data leads back to
        // is caught.
        CycleGuard guard(element);
        const auto& instance = std::get<ClassObject>(element.body);
        MemberSave member;
        member.guid = StringMember(element, instance, 0);
        member.data = SlotValue(Member(instance, 1), depth);
        members.push_back(std::move(member));
    }
    return members;
}

} // namespace engine::nrbf::detail
