#pragma once
// Its active children in a column, top to bottom.
//   { "type": "VerticalLayoutGroup", "spacing": 20, "padding": { "top": 40 } }
#include "engine/ui/canvas/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

} // namespace engine::ui
