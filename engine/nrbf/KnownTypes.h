#pragma once
// The classes a save file may name, with the names and members the codec writes for them, and
// the matching that the reader applies to the names it finds.
#include "engine/nrbf/TypeNameBinder.h"

#include <optional>
#include <span>
#include <string_view>

namespace engine::nrbf {

// GCC 12 takes these scoped enumerators for shadows of the list and array types of the same name,
// although they are only reachable qualified.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class KnownType {
    Entry,      // korvane.Saving.Runtime.AdaptableSave+Entry (value type)
    MemberSave, // korvane.MVVM.Runtime.DataModel+MemberSave (reference type)
    BoolList,   // System.Collections.Generic.List`1[[System.Boolean, mscorlib, ...]]
    IntList,
    StringList,
    Vector3,    // engine.Vector3, members x, y, z (Single)
    Vector3Int, // engine.Vector3Int, members x, y, z (Int32)
    Quaternion, // engine.Quaternion, members x, y, z, w (Single)
};
#pragma GCC diagnostic pop

// What a member holds, as far as the reader needs to know it for a record without member types.
enum class MemberKind { Int32, Single, String, Object, BoolArray, IntArray, StringArray };

struct KnownMember {
    std::string_view name;
    MemberKind kind;
};

inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// What follows the simple name of every library of this system in its display name.
inline constexpr std::string_view kOwnLibraryQualifier =
    ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kSavingLibrary =
    "korvane.Saving.Runtime, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kMvvmLibrary =
    "korvane.MVVM.Runtime, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kEngineLibrary =
    "engine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The name written for a type (before any binder).
TypeName NameOf(KnownType type);
// Its members in the order they are written.
std::span<const KnownMember> MembersOf(KnownType type);
// Readable short name for messages ("AdaptableSave+Entry", "List<Int32>").
std::string_view ShortName(KnownType type);

// The known type a stored name denotes. Libraries match by their simple name (the part before
// the first comma), as the formatter's default assembly matching does, so a save written by
// another version of a library still loads. List element types match with or without an
// assembly qualifier.
std::optional<KnownType> Resolve(std::string_view library, std::string_view type);

bool IsSystemLibrary(std::string_view library);

// "korvane.Saving.Runtime" of "korvane.Saving.Runtime, Version=0.0.0.0, Culture=neutral, ...".
std::string_view SimpleLibraryName(std::string_view library);

} // namespace engine::nrbf
