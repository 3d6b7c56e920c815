/*
 * Counts the grid cells that fit an area, on both axes at once.
 */
#include "korvane/UIExtensions/LayoutGroupExtensions.h"

#include "engine/ui/canvas/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace korvane::UIExtensions {

engine::Vector2Int
LayoutGroupExt::GetFlexibleDimensions(const engine::ui::GridLayoutGroup& layoutGroup) {
    const engine::Rect area = layoutGroup.rectTransform().rect();
    const engine::ui::RectOffset padding = layoutGroup.padding();
    const engine::Vector2 inner(area.width - float(padding.horizontal()),
                                area.height - float(padding.vertical()));
    const engine::Vector2 spacing = layoutGroup.spacing();
    // n cells take n - 1 gaps, so one spacing is added before dividing: width 320, cell 100 and
    // spacing 10 give 330.001 / 110, so 3 columns.
    const engine::Vector2 fitted =
        glm::floor((inner + spacing + 0.001f) / (spacing + layoutGroup.cellSize()));
    // An area smaller than one cell gives 0 or less.
    return glm::max(engine::Vector2Int(fitted), engine::Vector2Int(1));
}

} // namespace korvane::UIExtensions
