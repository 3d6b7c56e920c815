#pragma once
// The one-byte enumerations of the binary format, with the names error messages print.
#include "engine/nrbf/Value.h"

#include <cstdint>
#include <optional>

namespace engine::nrbf::detail {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// "ClassWithId", "Int32", ...; an out-of-range value prints as "unknown (0x2a)".
const char* Name(RecordType type);
const char* Name(BinaryType type);
const char* Name(PrimitiveType type);
const char* Name(BinaryArrayType type);

// The primitives a save can hold; the others are rejected where they are declared.
bool IsSupported(PrimitiveType type);
// Bytes of one value on the wire, for the supported primitives.
int SizeOf(PrimitiveType type);
// The primitive a class field of this type is stored as; nullopt for strings and objects.
std::optional<PrimitiveType> PrimitiveOf(FieldType type);

} // namespace engine::nrbf::detail
