#pragma once
// Names a member kind in the editor's member menus. Attach it to a member type's registration
// (ENGINE_REGISTER_TYPE(..., CustomMemberDisplayName{"Money"})); no built-in kind carries one.
#include <string>
#include <typeinfo>

namespace korvane::MVVM {

struct CustomMemberDisplayName {
    std::string DisplayName;

    // Whether the registered member type carries the attribute; copies it into `attribute` if so.
    static bool TryGet(const std::type_info& memberType, CustomMemberDisplayName& attribute);
};

} // namespace korvane::MVVM
