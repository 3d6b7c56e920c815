#pragma once
// Marks a module field as filled from the blackboard slot named FieldPath when a runner builds a
// tween from an asset. A module type lists its bindings, in field order, as one BlackboardBindings
// attribute of its type registration.
#include <string>
#include <vector>

namespace korvane::Tweening {

struct BindBlackboardFieldAttribute {
    // The module field, as its Reflect() names it.
    std::string field;
    // The blackboard slot.
    std::string FieldPath;
    // Editor only: a boolean property of the module that decides whether the binding is shown.
    std::string DisplayIf = {};
    std::string DisplayName = {};
    std::string Tooltip = {};
    std::string ObjectType = {};
};

struct BlackboardBindings {
    std::vector<BindBlackboardFieldAttribute> fields;
};

} // namespace korvane::Tweening
