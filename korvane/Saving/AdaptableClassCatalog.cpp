#include "korvane/Saving/AdaptableClassCatalog.h"

#include "engine/nrbf/KnownTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "korvane/Saving/AdaptableClass.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace korvane::Saving {

namespace {

// Registered types by full name, built on first use: types register from static initialisers, so
// the registry is complete by then, and every class record of a file costs one lookup.
const std::map<std::string, std::vector<const engine::TypeInfo*>, std::less<>>& TypesByFullName() {
    static std::once_flag built;
    static std::map<std::string, std::vector<const engine::TypeInfo*>, std::less<>> types;
    std::call_once(built, [] {
        for (const engine::TypeInfo* info : engine::TypeRegistry::All())
            types[info->fullName].push_back(info);
    });
    return types;
}

} // namespace

const AdaptableClassCatalog& AdaptableClassCatalog::Instance() {
    static const AdaptableClassCatalog catalog;
    return catalog;
}

const engine::nrbf::ClassDeclaration* AdaptableClassCatalog::Find(std::string_view library,
                                                                  std::string_view type) const {
    const auto& types = TypesByFullName();
    const auto found = types.find(type);
    if (found == types.end()) return nullptr;
    const std::string_view simple = engine::nrbf::SimpleLibraryName(library);
    for (const engine::TypeInfo* info : found->second)
        if (engine::nrbf::SimpleLibraryName(info->libraryName) == simple)
            return AdaptableClass::Declaration(*info);
    return nullptr;
}

} // namespace korvane::Saving
