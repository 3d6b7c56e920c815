/*
 * Reads a save's byte stream once, front to back, and turns it into a RecordGraph of objects by id
 * plus the class layouts they share. Parse checks the header, then takes library and object
 * records until MessageEnd. ParseObject handles one object, and its members or elements go through
 * ParseSlot, which calls ParseObject again for objects written inline. Libraries and class layouts
 * are remembered as they are met, so a record can use only those that came before it, while object
 * references stay plain ids for a later pass to link. Bad input ends the parse through Fail or
 * FailAt, with an offset for the message.
 */
#include "engine/nrbf/detail/RecordParser.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine::nrbf::detail {

namespace {

// The top-level loop and ParseSlot share this test, so both accept the same object records.
// ParseObject treats whatever passes here and is neither a string nor an array as a class, so a
// type added to this list needs a matching branch there.
bool IsObjectRecord(RecordType type) {
    switch (type) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
    case RecordType::BinaryObjectString:
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
        return true;
    default:
        return false;
    }
}

// Accepts every code the format assigns: 1 to 18 with a gap at 4. Passing here does not mean that
// saves use the type; callers narrow it further with IsSupported, or ParsePrimitive refuses it.
bool IsKnownPrimitiveType(std::uint8_t value) { return value >= 1 && value <= 18 && value != 4; }

// Takes the raw byte rather than a RecordType because it may match no named record type. In that
// case the message shows the byte in hex.
std::string DescribeRecord(std::uint8_t value) {
    const char* name = Name(static_cast<RecordType>(value));
    // The string_view makes this a comparison of text; two plain char pointers would compare
    // addresses. It relies on Name giving exactly "unknown" for bytes without a name.
    if (std::string_view(name) == "unknown")
        return fmt::format("unknown record type 0x{:02x}", value);
    return fmt::format("{} record", name);
}

} // namespace

RecordParser::RecordParser(std::span<const std::byte> data, const ReadOptions& options)
    : _in(data), _options(options) {}

// Usable once per parser, since the finished graph is moved out at the end. The closing checks
// wait for MessageEnd because the root may be defined by any record in the stream, even the last.
RecordGraph RecordParser::Parse() {
    // Every object record takes at least a few bytes, so this bounds the table by the input.
    _graph.objects.reserve(_in.Remaining() / 16);
    ParseHeader();
    for (;;) {
        // Taken before the type byte is read, so an object's offset, and any message about it,
        // points at the start of its record and not at its body.
        const std::size_t offset = _in.Offset();
        const std::uint8_t raw = _in.U8("the next record (no MessageEnd record was found)");
        const auto type = static_cast<RecordType>(raw);
        if (type == RecordType::MessageEnd) break;
        if (type == RecordType::BinaryLibrary) {
            ParseLibrary();
        } else if (IsObjectRecord(type)) {
            ParseObject(type, offset, 0);
        } else {
            // Nulls, references, boxed primitives and a second header are rejected here: they have
            // meaning only as a member value or array element, or at the very start.
            ByteReader::FailAt(offset,
                               fmt::format("unexpected {} between objects", DescribeRecord(raw)));
        }
    }
    if (!_in.AtEnd())
        _in.Fail(fmt::format("{} bytes follow the MessageEnd record", _in.Remaining()));
    // The only reference checked in this pass. The failure points at the header, because that is
    // where the undefined id was named.
    if (!_graph.objects.contains(_graph.rootId))
        ByteReader::FailAt(_graph.headerOffset,
                           fmt::format("the root object {} is not defined", _graph.rootId));
    return std::move(_graph);
}

// The fields are read in stream order: root id, header id, major version, minor version. The
// header id is not used, but it must be read to reach the version.
void RecordParser::ParseHeader() {
    _graph.headerOffset = _in.Offset();
    const std::uint8_t raw = _in.U8("the SerializedStreamHeader record");
    if (raw != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
        ByteReader::FailAt(0, fmt::format("this is not a save file: it starts with {} instead of "
                                          "SerializedStreamHeader",
                                          DescribeRecord(raw)));
    _graph.rootId = ObjectId("the root id of the SerializedStreamHeader");
    _in.I32("the header id of the SerializedStreamHeader");
    const std::size_t versionOffset = _in.Offset();
    const std::int32_t major = _in.I32("the major version of the SerializedStreamHeader");
    const std::int32_t minor = _in.I32("the minor version of the SerializedStreamHeader");
    if (major != 1 || minor != 0)
        ByteReader::FailAt(
            versionOffset,
            fmt::format("format version {}.{} is not supported (expected 1.0)", major, minor));
}

// A repeated id is refused even if the name is the same, so a library id has one meaning
// throughout the stream.
void RecordParser::ParseLibrary() {
    const std::size_t offset = _in.Offset();
    const std::int32_t id = _in.I32("the library id of a BinaryLibrary record");
    std::string name = _in.String("the library name of a BinaryLibrary record");
    if (!_libraries.emplace(id, std::move(name)).second)
        ByteReader::FailAt(offset, fmt::format("library id {} is defined twice", id));
}

// Looks up a library defined earlier in the stream. `user` is a callable that says who needs the
// library; it runs only on failure, so the normal path formats no message. The result refers to
// the parser's own table, and callers copy it into a TypeName.
template <class Describe> const std::string& RecordParser::Library(std::int32_t id, Describe user) {
    auto found = _libraries.find(id);
    if (found == _libraries.end())
        _in.Fail(fmt::format("{} names library {}, which no earlier BinaryLibrary record defines",
                             user(), id));
    return found->second;
}

// Zero is refused for definitions and references alike. Negative ids are let through.
std::int32_t RecordParser::ObjectId(std::string_view what) {
    const std::int32_t id = _in.I32(what);
    if (id == 0) _in.Fail(fmt::format("{} is 0, which is not a valid object id", what));
    return id;
}

// Called once an object's body is complete, so objects nested inside it are already in the table.
// The offset is copied first because `object` is moved from in the next step, and the message
// still needs it.
void RecordParser::Add(std::int32_t id, Object object) {
    const std::size_t offset = object.offset;
    auto [existing, added] = _graph.objects.try_emplace(id, std::move(object));
    if (!added)
        ByteReader::FailAt(offset, fmt::format("object id {} is defined twice (first at offset {})",
                                               id, existing->second.offset));
}

// Tries three steps in order: the binder may replace the stored name, then the built-in types are
// searched, then the catalogue. A built-in type therefore wins over a catalogue class of the same
// name. On return exactly one of the two results is set, which callers rely on when they
// dereference the other after testing one. The layout keeps the declaration pointer, so the
// declaration must outlive the graph.
RecordParser::ResolvedType RecordParser::ResolveType(const TypeName& stored, std::size_t offset,
                                                     std::string_view where) {
    TypeName name = stored;
    // If the binder returns nothing, the stored name is looked up unchanged.
    if (_options.binder)
        if (auto bound = _options.binder->BindToType(stored.library, stored.type))
            name = std::move(*bound);
    if (auto known = Resolve(name.library, name.type)) return {known, nullptr};
    if (_options.classes)
        if (const ClassDeclaration* declared = _options.classes->Find(name.library, name.type))
            return {{}, declared};
    // The bound name is mentioned only when it differs from the stored one, so a binder that
    // changed nothing adds no noise to the message.
    std::string bound = name == stored
                            ? std::string()
                            : fmt::format(", bound to \"{}\" from \"{}\"", name.type, name.library);
    ByteReader::FailAt(
        offset, fmt::format("unknown type \"{}\" from library \"{}\"{} in {}; saves hold only "
                            "entries, member saves, lists of Boolean, Int32 and String, the "
                            "engine's vectors and rotations, and registered adaptable classes",
                            stored.type, stored.library, bound, where));
}

PrimitiveType RecordParser::ParsePrimitiveType(std::string_view what) {
    const std::uint8_t raw = _in.U8(what);
    if (!IsKnownPrimitiveType(raw))
        _in.Fail(fmt::format("{} is {}, which is not a primitive type", what, raw));
    return static_cast<PrimitiveType>(raw);
}

// Reads a bare value whose type is already known from the class or from the byte before it. The
// type also picks the variant alternative, so Int32 and Int64 stay distinct in the graph. For
// Boolean, any nonzero byte counts as true.
PrimitiveValue RecordParser::ParsePrimitive(PrimitiveType type, std::string_view what) {
    switch (type) {
    case PrimitiveType::Boolean:
        return _in.U8(what) != 0;
    case PrimitiveType::Int32:
        return _in.I32(what);
    case PrimitiveType::Int64:
        return _in.I64(what);
    case PrimitiveType::Single:
        return _in.F32(what);
    case PrimitiveType::Double:
        return _in.F64(what);
    default:
        break;
    }
    _in.Fail(fmt::format("{} has primitive type {}, which saves do not use", what, Name(type)));
}

// Parses one object whose type byte the caller has already consumed, stores it and returns its id.
// Top-level records have depth 0 and each inline object is one deeper, so with maxDepth 2 the
// depths 0, 1 and 2 pass and 3 fails. The check comes before any recursion, which keeps hostile or
// damaged nesting from exhausting the call stack.
std::int32_t RecordParser::ParseObject(RecordType type, std::size_t offset, int depth) {
    if (depth > _options.maxDepth)
        ByteReader::FailAt(offset,
                           fmt::format("records nest deeper than {} levels", _options.maxDepth));
    Object object;
    object.record = type;
    object.offset = offset;
    std::int32_t id = 0;
    if (type == RecordType::BinaryObjectString) {
        id = ObjectId("the object id of a BinaryObjectString");
        object.body = StringObject{_in.String("the value of a BinaryObjectString")};
    } else if (type == RecordType::BinaryArray || type == RecordType::ArraySinglePrimitive ||
               type == RecordType::ArraySingleObject || type == RecordType::ArraySingleString) {
        ParseArray(type, offset, depth, object, id);
    } else {
        ParseClass(type, offset, depth, object, id);
    }
    // Stored last because the body is still being built until now; a nested parse can insert into
    // the same table in the meantime.
    Add(id, std::move(object));
    return id;
}

// Fills `object` and `id` for a class instance. The layout comes from an earlier record for
// ClassWithId, or is parsed from this one, and it then dictates how the bytes of each member are
// read. Values land in record order, so members[i] of the instance matches members[i] of its
// layout.
void RecordParser::ParseClass(RecordType type, std::size_t offset, int depth, Object& object,
                              std::int32_t& id) {
    std::size_t layoutIndex = 0;
    if (type == RecordType::ClassWithId) {
        id = ObjectId("the object id of a ClassWithId record");
        const std::int32_t metadataId = _in.I32("the metadata id of a ClassWithId record");
        // Only records that carry their own member list are entered in this table, so the metadata
        // id must name one of those and not another ClassWithId.
        auto found = _layoutOfObject.find(metadataId);
        if (found == _layoutOfObject.end())
            ByteReader::FailAt(
                offset, fmt::format("ClassWithId reuses the class of object {}, which no earlier "
                                    "class record defines",
                                    metadataId));
        layoutIndex = found->second;
    } else {
        id = ObjectId("the object id of a class record");
        layoutIndex = ParseLayout(type, offset);
        // Registered before the members are parsed, because an inline member may be a ClassWithId
        // that reuses this very class. If object 7 holds another instance of its class inline,
        // that instance names metadata id 7 while object 7 is still incomplete.
        _layoutOfObject[id] = layoutIndex;
    }

    ClassObject instance;
    instance.layout = layoutIndex;
    const std::size_t count = _graph.layouts[layoutIndex].members.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Nested records may add layouts, so nothing of the layout is held across the parse.
        const ClassLayout::Member member = _graph.layouts[layoutIndex].members[i];
        // A raw member has no record type byte in front of it, so reading it as a slot would take
        // its first data byte for a record type. Other members are full records, and ParseSlot
        // yields exactly one slot for each since it refuses null runs here.
        if (member.raw) {
            Slot slot;
            slot.kind = Slot::Kind::Primitive;
            slot.offset = _in.Offset();
            slot.primitive = ParsePrimitive(member.primitive, "a primitive member");
            instance.members.push_back(slot);
        } else {
            instance.members.push_back(ParseSlot(depth, false));
        }
    }
    object.body = std::move(instance);
}

// Reads the class description in its fixed order: class name, member names, member types if the
// record has them, then the library id if it is not a system class. The class itself can be
// resolved only after that last id. Returns the index of the new layout, which stays valid as more
// layouts are added, unlike a reference to it.
std::size_t RecordParser::ParseLayout(RecordType type, std::size_t offset) {
    TypeName stored;
    stored.type = _in.String("the class name of a class record");
    const std::int32_t count = _in.I32("the member count of a class record");
    // The count is checked against the input left, at one byte or more per name, before it is used
    // to size the reservation below.
    _in.RequireItems(count, 1, "the member list of a class record");
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) names.push_back(_in.String("a member name"));

    const bool typed = type == RecordType::ClassWithMembersAndTypes ||
                       type == RecordType::SystemClassWithMembersAndTypes;
    std::vector<BinaryType> binaryTypes;
    // Int32 is only a filler. The entry has meaning for Primitive and PrimitiveArray members, and
    // only the former is later read as a raw value.
    std::vector<PrimitiveType> primitives(names.size(), PrimitiveType::Int32);
    if (typed) {
        // The types need two loops because the stream holds all the type bytes first and then the
        // extra details, in the same member order. For members of type Primitive, String and Class
        // it holds three type bytes, then the primitive code, then the class name and library id;
        // String adds nothing.
        for (const std::string& name : names) {
            const std::uint8_t raw = _in.U8("the binary type of a member");
            if (raw > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
                _in.Fail(
                    fmt::format("member \"{}\" of \"{}\" has binary type {}, which does not exist",
                                name, stored.type, raw));
            binaryTypes.push_back(static_cast<BinaryType>(raw));
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            auto where = [&] {
                return fmt::format("the type of member \"{}\" of \"{}\"", names[i], stored.type);
            };
            const std::size_t at = _in.Offset();
            switch (binaryTypes[i]) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                primitives[i] = ParsePrimitiveType("the primitive type of a member");
                if (!IsSupported(primitives[i]))
                    ByteReader::FailAt(at,
                                       fmt::format("{} is the primitive {}, which saves do not use",
                                                   where(), Name(primitives[i])));
                break;
            case BinaryType::SystemClass: {
                TypeName member{std::string(kSystemLibrary),
                                _in.String("the class name of a member")};
                // The result is dropped on purpose: the call is a check that fails when a member
                // is declared with a class that saves may not hold.
                ResolveType(member, at, where());
                break;
            }
            case BinaryType::Class: {
                TypeName member;
                member.type = _in.String("the class name of a member");
                member.library = Library(_in.I32("the library id of a member's class"), where);
                ResolveType(member, at, where());
                break;
            }
            // Strings, plain objects and arrays of either have no extra details, so nothing may be
            // read for them.
            default:
                break;
            }
        }
    }
    if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes)
        stored.library = Library(_in.I32("the library id of a class record"),
                                 [&] { return fmt::format("class \"{}\"", stored.type); });
    else
        stored.library = std::string(kSystemLibrary);

    ClassLayout layout;
    const ResolvedType resolved = ResolveType(stored, offset, "a class record");
    layout.type = resolved.known;
    layout.declared = resolved.declared;
    layout.storedName = stored;
    for (std::size_t i = 0; i < names.size(); ++i) {
        ClassLayout::Member member;
        member.name = names[i];
        // Without stored types `binaryTypes` is empty and must not be indexed. Members then start
        // as not raw, and the matching step below marks the raw ones from the class's own
        // definition.
        if (typed) {
            member.raw = binaryTypes[i] == BinaryType::Primitive;
            member.primitive = primitives[i];
        }
        layout.members.push_back(std::move(member));
    }
    if (layout.declared)
        MatchDeclaredMembers(layout, names, typed, offset);
    else
        MatchKnownMembers(layout, names, typed, offset);

    _graph.layouts.push_back(std::move(layout));
    return _graph.layouts.size() - 1;
}

// Demands an exact match for built-in types: no unknown, repeated or missing member, though the
// order is free. With known members a, b, c and a record storing c, a, b, recordIndex becomes 1,
// 2, 0. Until a member is found its entry holds names.size(), an index no member can have, and
// both the repeat test and the final missing test depend on that.
void RecordParser::MatchKnownMembers(ClassLayout& layout, const std::vector<std::string>& names,
                                     bool typed, std::size_t offset) {
    const auto known = MembersOf(*layout.type);
    const std::string_view shortName = ShortName(*layout.type);
    layout.recordIndex.assign(known.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto match = std::find_if(known.begin(), known.end(),
                                  [&](const KnownMember& m) { return m.name == names[i]; });
        if (match == known.end())
            ByteReader::FailAt(offset, fmt::format("{} has no member \"{}\"", shortName, names[i]));
        const auto k = static_cast<std::size_t>(match - known.begin());
        if (layout.recordIndex[k] != names.size())
            ByteReader::FailAt(
                offset, fmt::format("member \"{}\" of {} is stored twice", names[i], shortName));
        layout.recordIndex[k] = i;
        if (!typed && (match->kind == MemberKind::Int32 || match->kind == MemberKind::Single)) {
            // Without member types, a primitive member is stored raw as the class declares it.
            layout.members[i].raw = true;
            layout.members[i].primitive =
                match->kind == MemberKind::Int32 ? PrimitiveType::Int32 : PrimitiveType::Single;
        }
    }
    for (std::size_t k = 0; k < known.size(); ++k)
        if (layout.recordIndex[k] == names.size())
            ByteReader::FailAt(
                offset, fmt::format("member \"{}\" of {} is missing", known[k].name, shortName));
}

// A file of another version of the class may lack declared fields (they keep the values the
// reader's caller gives them) or hold fields the class no longer declares (skipped).
void RecordParser::MatchDeclaredMembers(ClassLayout& layout, const std::vector<std::string>& names,
                                        bool typed, std::size_t offset) {
    // With declared fields hp and name, and a record storing name and old, recordIndex becomes 2,
    // 0: hp is absent, as 2 is the member count, and name is at 0. Member 0 then gets field 1,
    // while old keeps kUndeclared.
    const auto& fields = layout.declared->fields;
    const std::string& className = layout.declared->name.type;
    layout.recordIndex.assign(fields.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto match = std::find_if(fields.begin(), fields.end(),
                                  [&](const ClassField& f) { return f.name == names[i]; });
        if (match == fields.end()) {
            // Skipping still means reading past the value. With a stored type the parser knows
            // whether it is a raw primitive or a record; without one it cannot tell where the next
            // member starts.
            if (!typed)
                ByteReader::FailAt(
                    offset,
                    fmt::format("class \"{}\" stores member \"{}\" without its type, and the "
                                "class does not declare it, so it cannot be skipped",
                                className, names[i]));
            continue;
        }
        const auto k = static_cast<std::size_t>(match - fields.begin());
        if (layout.recordIndex[k] != names.size())
            ByteReader::FailAt(offset, fmt::format("member \"{}\" of class \"{}\" is stored twice",
                                                   names[i], className));
        layout.recordIndex[k] = i;
        layout.members[i].field = k;
        // Stored types take precedence; the declaration decides only when there are none. Fields
        // whose type has no primitive form stay records.
        if (!typed)
            if (const auto raw = PrimitiveOf(match->type)) {
                layout.members[i].raw = true;
                layout.members[i].primitive = *raw;
            }
    }
}

// Reads the id, the shape and the element type, then the elements. BinaryArray spells all of this
// out, while the three ArraySingle records imply the shape and, except for primitives, the element
// type. Both paths meet in the same `array` before the elements are read.
void RecordParser::ParseArray(RecordType type, std::size_t offset, int depth, Object& object,
                              std::int32_t& id) {
    id = ObjectId("the object id of an array record");
    ArrayObject array;
    if (type == RecordType::BinaryArray) {
        const std::uint8_t kind = _in.U8("the array kind of a BinaryArray");
        const std::int32_t rank = _in.I32("the rank of a BinaryArray");
        const bool single = kind == static_cast<std::uint8_t>(BinaryArrayType::Single) ||
                            kind == static_cast<std::uint8_t>(BinaryArrayType::SingleOffset);
        // Checked before the length, because an array of higher rank stores one length per
        // dimension and the reads below would lose their place.
        if (!single || rank != 1)
            ByteReader::FailAt(
                offset, fmt::format("a BinaryArray of kind {} and rank {} is not supported; saves "
                                    "hold only single-dimensional arrays",
                                    Name(static_cast<BinaryArrayType>(kind)), rank));
        array.length = _in.I32("the length of a BinaryArray");
        if (array.length < 0)
            _in.Fail(fmt::format("a BinaryArray has a negative length ({})", array.length));
        // This kind has one more field between the length and the element type, so it must be
        // consumed even though zero is the only value accepted.
        if (kind == static_cast<std::uint8_t>(BinaryArrayType::SingleOffset)) {
            const std::int32_t lowerBound = _in.I32("the lower bound of a BinaryArray");
            if (lowerBound != 0)
                _in.Fail(
                    fmt::format("a BinaryArray with lower bound {} is not supported", lowerBound));
        }
        const std::uint8_t element = _in.U8("the element type of a BinaryArray");
        switch (static_cast<BinaryType>(element)) {
        case BinaryType::Primitive: {
            const std::size_t at = _in.Offset();
            array.element = ArrayObject::Element::Primitive;
            array.primitive = ParsePrimitiveType("the element type of a BinaryArray");
            if (!IsSupported(array.primitive))
                ByteReader::FailAt(
                    at, fmt::format("arrays of {} are not supported", Name(array.primitive)));
            break;
        }
        case BinaryType::String:
            array.element = ArrayObject::Element::String;
            break;
        case BinaryType::Object:
            array.element = ArrayObject::Element::Object;
            break;
        case BinaryType::Class:
        case BinaryType::SystemClass: {
            const std::size_t at = _in.Offset();
            TypeName stored;
            stored.type = _in.String("the element class of a BinaryArray");
            stored.library = static_cast<BinaryType>(element) == BinaryType::Class
                                 ? Library(_in.I32("the element library of a BinaryArray"),
                                           [] { return "the element type of a BinaryArray"; })
                                 : std::string(kSystemLibrary);
            const ResolvedType resolved =
                ResolveType(stored, at, "the element type of a BinaryArray");
            // An empty `known` compares unequal to both types, so catalogue classes also end in
            // the failing branch. There `declared` is certain to be set when `known` is not.
            if (resolved.known == KnownType::Entry) {
                array.element = ArrayObject::Element::Entry;
            } else if (resolved.known == KnownType::MemberSave) {
                array.element = ArrayObject::Element::MemberSave;
            } else {
                ByteReader::FailAt(
                    at,
                    fmt::format("arrays of {} are not supported",
                                resolved.known ? ShortName(*resolved.known)
                                               : std::string_view(resolved.declared->name.type)));
            }
            break;
        }
        default:
            ByteReader::FailAt(offset,
                               fmt::format("a BinaryArray of element type {} is not supported",
                                           Name(static_cast<BinaryType>(element))));
        }
    } else {
        array.length = _in.I32("the length of an array record");
        if (array.length < 0)
            _in.Fail(fmt::format("an {} has a negative length ({})", Name(type), array.length));
        if (type == RecordType::ArraySinglePrimitive) {
            const std::size_t at = _in.Offset();
            array.element = ArrayObject::Element::Primitive;
            array.primitive = ParsePrimitiveType("the element type of an ArraySinglePrimitive");
            if (!IsSupported(array.primitive))
                ByteReader::FailAt(
                    at, fmt::format("arrays of {} are not supported", Name(array.primitive)));
        } else {
            array.element = type == RecordType::ArraySingleString ? ArrayObject::Element::String
                                                                  : ArrayObject::Element::Object;
        }
    }

    if (array.element == ArrayObject::Element::Primitive) {
        const auto size = static_cast<std::size_t>(SizeOf(array.primitive));
        // Dividing the remaining bytes avoids a product that could overflow. With 4000 bytes left
        // and 8-byte elements at most 500 fit, so a length of 1000 fails before any element is
        // read.
        if (static_cast<std::uint64_t>(array.length) > _in.Remaining() / size)
            _in.RequireItems(array.length, size, fmt::format("array {}", id));
        // The elements are kept as a span and not decoded or copied here, so the bytes it views
        // must outlive the graph.
        array.raw =
            _in.Bytes(static_cast<std::size_t>(array.length) * size, "the elements of an array");
    } else {
        ParseArrayElements(array, depth);
    }
    object.body = std::move(array);
}

// Reads slots until they account for `length` elements. A null run is one slot but counts for
// many, so slots.size() can be less than the length and a slot's index is not its element index.
// For length 5, a value, a run of 3 and a value give three slots, with `filled` going 1, 4, 5.
void RecordParser::ParseArrayElements(ArrayObject& array, int depth) {
    // Every element record takes at least one byte, so this bounds the reservation by the data.
    array.slots.reserve(
        std::min<std::size_t>(static_cast<std::size_t>(array.length), _in.Remaining()));
    std::int64_t filled = 0;
    while (filled < array.length) {
        const Slot slot = ParseSlot(depth, true);
        if (slot.kind == Slot::Kind::NullRun) {
            // Comparing with what is left keeps `filled` from passing the length. With 2 of 5
            // elements filled, a run of 4 fails because only 3 are left.
            if (slot.number > array.length - filled)
                ByteReader::FailAt(slot.offset,
                                   fmt::format("a run of {} nulls passes the end of an array of {} "
                                               "elements ({} left)",
                                               slot.number, array.length, array.length - filled));
            filled += slot.number;
        } else {
            ++filled;
        }
        array.slots.push_back(slot);
    }
}

// Reads one member value or array element and reduces it to a null, a null run, a primitive or a
// reference. Apart from the refusal of null runs for members, `inArray` only changes the wording
// of messages.
Slot RecordParser::ParseSlot(int depth, bool inArray) {
    for (;;) {
        Slot slot;
        slot.offset = _in.Offset();
        const std::uint8_t raw = _in.U8(inArray ? "an array element" : "a member value");
        const auto type = static_cast<RecordType>(raw);
        switch (type) {
        case RecordType::BinaryLibrary:
            ParseLibrary();
            // A library may be defined just before the value that needs it. Going round again
            // starts a fresh slot, so its offset is that of the value and not of the library
            // record.
            continue;
        case RecordType::ObjectNull:
            return slot;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple:
            // A class has one slot per member, so a run covering several would shift every later
            // value against its layout.
            if (!inArray)
                ByteReader::FailAt(slot.offset, fmt::format("{} outside an array", Name(type)));
            slot.kind = Slot::Kind::NullRun;
            slot.number = type == RecordType::ObjectNullMultiple256
                              ? _in.U8("the count of an ObjectNullMultiple256")
                              : _in.I32("the count of an ObjectNullMultiple");
            // The one-byte count can be 0 and the four-byte count can also be negative. Either
            // would break the element count, which must grow with each slot.
            if (slot.number < 1)
                ByteReader::FailAt(slot.offset,
                                   fmt::format("a run of {} nulls is not valid", slot.number));
            return slot;
        case RecordType::MemberReference:
            slot.kind = Slot::Kind::Reference;
            // The id is not looked up, because the object may be defined later in the stream.
            slot.number = ObjectId("the id of a MemberReference");
            return slot;
        case RecordType::MemberPrimitiveTyped: {
            const PrimitiveType primitive =
                ParsePrimitiveType("the type of a MemberPrimitiveTyped");
            if (!IsSupported(primitive))
                ByteReader::FailAt(slot.offset,
                                   fmt::format("a boxed {} value; saves hold only Boolean, Int32, "
                                               "Int64, Single and Double",
                                               Name(primitive)));
            slot.kind = Slot::Kind::Primitive;
            slot.primitive = ParsePrimitive(primitive, "a MemberPrimitiveTyped");
            return slot;
        }
        default:
            if (!IsObjectRecord(type))
                ByteReader::FailAt(slot.offset,
                                   fmt::format("unexpected {} where {} was expected",
                                               DescribeRecord(raw),
                                               inArray ? "an array element" : "a member value"));
            // An inline object is stored under its own id and the slot only refers to it, so later
            // code sees the same form whether the object was written in place or elsewhere.
            slot.kind = Slot::Kind::Reference;
            slot.number = ParseObject(type, slot.offset, depth + 1);
            return slot;
        }
    }
}

} // namespace engine::nrbf::detail
