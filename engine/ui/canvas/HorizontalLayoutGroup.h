#pragma once
// Its active children in a row, left to right.
//   { "type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": 4 }
#include "engine/ui/canvas/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

} // namespace engine::ui
