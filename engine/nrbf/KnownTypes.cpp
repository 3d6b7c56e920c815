/*
 * Maps between the codec's fixed save types and the names stored for them. One table holds a row
 * per type, and the lookups by type index it while Resolve searches it by library and type name.
 * Writing takes a name from NameOf and the member layout from MembersOf; reading goes the other
 * way through Resolve, which tolerates other library versions and other qualifiers inside a list's
 * brackets. The table and the member arrays are constants, so the views and spans handed out stay
 * valid for the whole run.
 */
#include "engine/nrbf/KnownTypes.h"

#include <array>

namespace engine::nrbf {

namespace {

// Ends after the second bracket, so what follows it in a stored name is the element's type name.
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

struct Description {
    KnownType type;
    std::string_view shortName;
    std::string_view typeName;
    std::string_view library;
    // Left empty for a type that is not a list, which is how Resolve tells the two ways of
    // matching apart.
    std::string_view listElement; // for lists: the element's type name
};

// The rows must stand in the order of the KnownType enumerators, because Describe uses the
// enumerator's value as the index. A new type needs its row at the same position, a larger array
// size and a case in MembersOf.
constexpr std::array<Description, 8> kTypes = {{
    {KnownType::Entry,
     "AdaptableSave+Entry",
     "korvane.Saving.Runtime.AdaptableSave+Entry",
     kSavingLibrary,
     {}},
    {KnownType::MemberSave,
     "DataModel+MemberSave",
     "korvane.MVVM.Runtime.DataModel+MemberSave",
     kMvvmLibrary,
     {}},
    {KnownType::BoolList, "List<Boolean>",
     "System.Collections.Generic.List`1[[System.Boolean, mscorlib, Version=4.0.0.0, "
     "Culture=neutral, "
     "PublicKeyToken=b77a5c561934e089]]",
     kSystemLibrary, "System.Boolean"},
    {KnownType::IntList, "List<Int32>",
     "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
     "PublicKeyToken=b77a5c561934e089]]",
     kSystemLibrary, "System.Int32"},
    {KnownType::StringList, "List<String>",
     "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, "
     "Culture=neutral, "
     "PublicKeyToken=b77a5c561934e089]]",
     kSystemLibrary, "System.String"},
    {KnownType::Vector3, "Vector3", "engine.Vector3", kEngineLibrary, {}},
    {KnownType::Vector3Int, "Vector3Int", "engine.Vector3Int", kEngineLibrary, {}},
    {KnownType::Quaternion, "Quaternion", "engine.Quaternion", kEngineLibrary, {}},
}};

// In these arrays both the names and their order are part of the stored format.
constexpr KnownMember kEntryMembers[] = {{"key", MemberKind::String},
                                         {"value", MemberKind::Object}};
constexpr KnownMember kMemberSaveMembers[] = {{"guid", MemberKind::String},
                                              {"data", MemberKind::Object}};
constexpr KnownMember kBoolListMembers[] = {{"_items", MemberKind::BoolArray},
                                            {"_size", MemberKind::Int32},
                                            {"_version", MemberKind::Int32}};
constexpr KnownMember kIntListMembers[] = {{"_items", MemberKind::IntArray},
                                           {"_size", MemberKind::Int32},
                                           {"_version", MemberKind::Int32}};
constexpr KnownMember kStringListMembers[] = {{"_items", MemberKind::StringArray},
                                              {"_size", MemberKind::Int32},
                                              {"_version", MemberKind::Int32}};
constexpr KnownMember kVector3Members[] = {
    {"x", MemberKind::Single}, {"y", MemberKind::Single}, {"z", MemberKind::Single}};
constexpr KnownMember kVector3IntMembers[] = {
    {"x", MemberKind::Int32}, {"y", MemberKind::Int32}, {"z", MemberKind::Int32}};
constexpr KnownMember kQuaternionMembers[] = {{"x", MemberKind::Single},
                                              {"y", MemberKind::Single},
                                              {"z", MemberKind::Single},
                                              {"w", MemberKind::Single}};

const Description& Describe(KnownType type) { return kTypes[static_cast<std::size_t>(type)]; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::string_view SimpleName(std::string_view library) {
    return Trim(library.substr(0, library.find(',')));
}

// "System.Collections.Generic.List`1[[System.Int32, mscorlib, ...]]" -> "System.Int32".
std::optional<std::string_view> ListElement(std::string_view type) {
    // A name that passes both tests holds the prefix and the two closing brackets without overlap,
    // as the prefix ends in opening ones, so the length computed next cannot wrap below zero.
    if (!type.starts_with(kListPrefix) || !type.ends_with("]]")) return std::nullopt;
    std::string_view argument =
        type.substr(kListPrefix.size(), type.size() - kListPrefix.size() - 2);
    // A bracket left inside means the element is itself generic or an array, such as
    // System.Int32[], and none of the known lists holds one.
    if (argument.find_first_of("[]") != std::string_view::npos) return std::nullopt;
    return Trim(argument.substr(0, argument.find(',')));
}

} // namespace

TypeName NameOf(KnownType type) {
    const Description& d = Describe(type);
    return {std::string(d.library), std::string(d.typeName)};
}

std::span<const KnownMember> MembersOf(KnownType type) {
    // Each case returns a span over a static array, so the caller owns nothing.
    switch (type) {
    case KnownType::Entry:
        return kEntryMembers;
    case KnownType::MemberSave:
        return kMemberSaveMembers;
    case KnownType::BoolList:
        return kBoolListMembers;
    case KnownType::IntList:
        return kIntListMembers;
    case KnownType::StringList:
        return kStringListMembers;
    case KnownType::Vector3:
        return kVector3Members;
    case KnownType::Vector3Int:
        return kVector3IntMembers;
    case KnownType::Quaternion:
        return kQuaternionMembers;
    }
    // Reached only by a number cast to KnownType that is no enumerator.
    return {};
}

std::string_view ShortName(KnownType type) { return Describe(type).shortName; }

bool IsSystemLibrary(std::string_view library) {
    // Both sides are cut to the simple name, so the version, culture and key token play no part.
    return SimpleName(library) == SimpleName(kSystemLibrary);
}

std::string_view SimpleLibraryName(std::string_view library) { return SimpleName(library); }

std::optional<KnownType> Resolve(std::string_view library, std::string_view type) {
    const std::string_view simple = SimpleName(library);
    // Worked out once before the loop; it stays empty when the name is not a list of a plain
    // element.
    const std::optional<std::string_view> element = ListElement(type);
    for (const Description& d : kTypes) {
        if (simple != SimpleName(d.library)) continue;
        // A list is compared by its element alone, so "System.Int32" matches whatever assembly
        // follows it in the brackets. An empty optional equals no element name, so a type that is
        // not a list never matches a list row.
        if (d.listElement.empty() ? type == d.typeName : element == d.listElement) return d.type;
    }
    return std::nullopt;
}

} // namespace engine::nrbf
