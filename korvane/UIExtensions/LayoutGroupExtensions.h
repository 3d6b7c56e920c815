#pragma once
// Layout helpers shared by the framework's and the game's user-interface code. They sit apart from
// korvane/Core so that the core does not depend on the user-interface toolkit.
#include "engine/math/Types.h"
#include "engine/ui/canvas/GridLayoutGroup.h"

namespace korvane::UIExtensions::LayoutGroupExt {

// (columns, rows) of cells that fit the grid's rectangle less its padding, each at least 1; the
// 0.001 lets a row that fits exactly survive rounding.
engine::Vector2Int GetFlexibleDimensions(const engine::ui::GridLayoutGroup& layoutGroup);

} // namespace korvane::UIExtensions::LayoutGroupExt
