/*
 * Holds the description of each registered type and finds it by C++ type, short name or full name.
 * Add() stores a description once and indexes it in several tables, which the lookups then read.
 * Base links are kept as type ids and resolved through the registry when asked for, so a derived
 * type may be registered before its base.
 */
#include "engine/reflect/TypeRegistry.h"

#include "engine/core/Exception.h"
#include "engine/core/Object.h"

#include <unordered_map>

namespace engine {

namespace {

// Only types owns the descriptions; the other containers point into it. Each is allocated
// separately, so those pointers survive growth of the vector.
struct Registry {
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::vector<const TypeInfo*> all;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
    std::unordered_map<std::string, const TypeInfo*> byName;
    std::unordered_map<std::string, const TypeInfo*> byFullName;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Strips spaces only, not tabs, and returns a view into the caller's text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

} // namespace

const TypeInfo* TypeInfo::Base() const {
    // The void type marks a type with no base. A base that is not registered also gives nullptr.
    if (baseType == typeid(void)) return nullptr;
    return TypeRegistry::Find(baseType);
}

bool TypeInfo::IsA(const std::type_info& other) const {
    // Starts at the type itself, so a type counts as its own kind. The walk ends at the first
    // unregistered base, and ancestors beyond it are not seen.
    for (const TypeInfo* current = this; current; current = current->Base())
        if (current->type == other) return true;
    return false;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    auto& registry = TheRegistry();
    // Both checks come before the move below, so a refused type leaves the registry unchanged.
    if (registry.byType.contains(info.type))
        throw InvalidOperationException("Type " + info.name + " is registered twice.");
    if (registry.byName.contains(info.name))
        throw InvalidOperationException("Two types are registered under the name " + info.name +
                                        ".");
    auto& stored = *registry.types.emplace_back(std::make_unique<TypeInfo>(std::move(info)));
    registry.all.push_back(&stored);
    // The keys are copies, so changing a name through the returned reference does not change how
    // the type is found.
    registry.byType.emplace(stored.type, &stored);
    registry.byName.emplace(stored.name, &stored);
    registry.byFullName.emplace(stored.fullName, &stored);
    return stored;
}

std::string TypeRegistry::NameFor(const Object& object) {
    const TypeInfo* type = FindFor(object);
    return type ? type->name : object.typeName();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& registry = TheRegistry();
    auto found = registry.byType.find(type);
    return found == registry.byType.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::FindByName(std::string_view name) {
    auto& registry = TheRegistry();
    std::string key(name);
    // Short names take priority: a full name is tried only when no short name matches.
    if (auto found = registry.byName.find(key); found != registry.byName.end())
        return found->second;
    if (auto found = registry.byFullName.find(key); found != registry.byFullName.end())
        return found->second;
    return nullptr;
}

const TypeInfo* TypeRegistry::FindByQualifiedName(std::string_view qualifiedName) {
    auto comma = qualifiedName.find(',');
    // Without a comma, substr takes the whole text, and the full name alone decides.
    std::string fullName(Trim(qualifiedName.substr(0, comma)));
    auto& registry = TheRegistry();
    auto found = registry.byFullName.find(fullName);
    if (found == registry.byFullName.end()) return nullptr;
    if (comma == std::string_view::npos) return found->second;
    // A library written with version and culture ("korvane.Core.Runtime, Version=0.0.0.0, ...")
    // matches on its simple name.
    std::string_view library = Trim(qualifiedName.substr(comma + 1));
    // For "A.B, Lib, Version=1" the full name is "A.B", the rest is "Lib, Version=1", and this cut
    // leaves "Lib".
    library = Trim(library.substr(0, library.find(',')));
    return library == found->second->libraryName ? found->second : nullptr;
}

// This is the live list in registration order, so do not call Add() while iterating over it.
const std::vector<const TypeInfo*>& TypeRegistry::All() { return TheRegistry().all; }

} // namespace engine
