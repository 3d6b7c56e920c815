/*
 * Looks up a member type's registration and copies out its display-name attribute, leaving the
 * caller's object untouched when the type is unregistered or carries none.
 */
#include "korvane/MVVM/CustomMemberDisplayName.h"

#include "engine/reflect/TypeRegistry.h"

namespace korvane::MVVM {

bool CustomMemberDisplayName::TryGet(const std::type_info& memberType,
                                     CustomMemberDisplayName& attribute) {
    const engine::TypeInfo* type = engine::TypeRegistry::Find(memberType);
    const auto* found = type ? type->GetAttribute<CustomMemberDisplayName>() : nullptr;
    if (!found) return false;
    attribute = *found;
    return true;
}

} // namespace korvane::MVVM
