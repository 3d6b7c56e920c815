#pragma once
// One binding of a module type found on the blackboard: which module field takes which slot.
#include "korvane/Tweening/BindBlackboardFieldAttribute.h"

#include <string>

namespace korvane::Tweening {

struct BlackboardUsage {
    BindBlackboardFieldAttribute attribute;
    std::string blackboardField;
    std::string targetField;
    // Position of the slot in Blackboard::BlackboardFields().
    int blackboardFieldIndex = -1;
};

} // namespace korvane::Tweening
