/*
 * Turns the format's enumeration values into text for messages, and answers which primitives a
 * save may hold and how wide they are. The Name overloads are plain lookups that share no state.
 * IsSupported, SizeOf and PrimitiveOf keep one agreement in three switches: the five types
 * IsSupported accepts are the ones SizeOf gives a width and the ones PrimitiveOf can return. A
 * primitive added to one has to be added to the others.
 */
#include "engine/nrbf/detail/RecordTypes.h"

namespace engine::nrbf::detail {

// The result is a string literal, so it is never null and callers may keep the pointer. The switch
// has no default label, which lets a compiler that warns about unhandled enumerators point at a
// newly added one; the overloads below are built the same way.
const char* Name(RecordType type) {
    switch (type) {
    case RecordType::SerializedStreamHeader:
        return "SerializedStreamHeader";
    case RecordType::ClassWithId:
        return "ClassWithId";
    case RecordType::SystemClassWithMembers:
        return "SystemClassWithMembers";
    case RecordType::ClassWithMembers:
        return "ClassWithMembers";
    case RecordType::SystemClassWithMembersAndTypes:
        return "SystemClassWithMembersAndTypes";
    case RecordType::ClassWithMembersAndTypes:
        return "ClassWithMembersAndTypes";
    case RecordType::BinaryObjectString:
        return "BinaryObjectString";
    case RecordType::BinaryArray:
        return "BinaryArray";
    case RecordType::MemberPrimitiveTyped:
        return "MemberPrimitiveTyped";
    case RecordType::MemberReference:
        return "MemberReference";
    case RecordType::ObjectNull:
        return "ObjectNull";
    case RecordType::MessageEnd:
        return "MessageEnd";
    case RecordType::BinaryLibrary:
        return "BinaryLibrary";
    case RecordType::ObjectNullMultiple256:
        return "ObjectNullMultiple256";
    case RecordType::ObjectNullMultiple:
        return "ObjectNullMultiple";
    case RecordType::ArraySinglePrimitive:
        return "ArraySinglePrimitive";
    case RecordType::ArraySingleObject:
        return "ArraySingleObject";
    case RecordType::ArraySingleString:
        return "ArraySingleString";
    case RecordType::MethodCall:
        return "MethodCall";
    case RecordType::MethodReturn:
        return "MethodReturn";
    }
    // A byte cast to the enumeration can hold a number without an enumerator, such as 18, 19 or
    // 20, and then matches no case.
    return "unknown";
}

const char* Name(BinaryType type) {
    switch (type) {
    case BinaryType::Primitive:
        return "Primitive";
    case BinaryType::String:
        return "String";
    case BinaryType::Object:
        return "Object";
    case BinaryType::SystemClass:
        return "SystemClass";
    case BinaryType::Class:
        return "Class";
    case BinaryType::ObjectArray:
        return "ObjectArray";
    case BinaryType::StringArray:
        return "StringArray";
    case BinaryType::PrimitiveArray:
        return "PrimitiveArray";
    }
    return "unknown";
}

const char* Name(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
        return "Boolean";
    case PrimitiveType::Byte:
        return "Byte";
    case PrimitiveType::Char:
        return "Char";
    case PrimitiveType::Decimal:
        return "Decimal";
    case PrimitiveType::Double:
        return "Double";
    case PrimitiveType::Int16:
        return "Int16";
    case PrimitiveType::Int32:
        return "Int32";
    case PrimitiveType::Int64:
        return "Int64";
    case PrimitiveType::SByte:
        return "SByte";
    case PrimitiveType::Single:
        return "Single";
    case PrimitiveType::TimeSpan:
        return "TimeSpan";
    case PrimitiveType::DateTime:
        return "DateTime";
    case PrimitiveType::UInt16:
        return "UInt16";
    case PrimitiveType::UInt32:
        return "UInt32";
    case PrimitiveType::UInt64:
        return "UInt64";
    case PrimitiveType::Null:
        return "Null";
    case PrimitiveType::String:
        return "String";
    }
    // The numbering has a gap here too: 4 ends up on this line, as do 0 and anything above 18.
    return "unknown";
}

const char* Name(BinaryArrayType type) {
    switch (type) {
    case BinaryArrayType::Single:
        return "Single";
    case BinaryArrayType::Jagged:
        return "Jagged";
    case BinaryArrayType::Rectangular:
        return "Rectangular";
    case BinaryArrayType::SingleOffset:
        return "SingleOffset";
    case BinaryArrayType::JaggedOffset:
        return "JaggedOffset";
    case BinaryArrayType::RectangularOffset:
        return "RectangularOffset";
    }
    return "unknown";
}

bool IsSupported(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Int32:
    case PrimitiveType::Int64:
    case PrimitiveType::Single:
    case PrimitiveType::Double:
        return true;
    // Covers named types such as Char or DateTime as well as numbers without an enumerator, so an
    // unchecked byte may be passed in.
    default:
        return false;
    }
}

// A run of 10 Int32 values takes 10 * 4 = 40 bytes.
int SizeOf(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
        return 1;
    case PrimitiveType::Int32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::Double:
        return 8;
    default:
        // Zero marks a type without a width here, not an empty value; check IsSupported before
        // dividing by the result.
        return 0;
    }
}

std::optional<PrimitiveType> PrimitiveOf(FieldType type) {
    switch (type) {
    case FieldType::Boolean:
        return PrimitiveType::Boolean;
    case FieldType::Int32:
        return PrimitiveType::Int32;
    case FieldType::Int64:
        return PrimitiveType::Int64;
    case FieldType::Single:
        return PrimitiveType::Single;
    case FieldType::Double:
        return PrimitiveType::Double;
    case FieldType::String:
    case FieldType::Object:
        // PrimitiveType has a String entry, yet string fields give nullopt like objects do, so a
        // caller must test the result before asking for a size.
        break;
    }
    return std::nullopt;
}

} // namespace engine::nrbf::detail
