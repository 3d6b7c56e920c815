/*
 * Lays children out in equal cells, row by row from the top left, ignoring the sizes they had.
 * CellCounts settles the columns and rows, then ArrangeChildren aligns the block as a whole and
 * sets each child's inset and size from the parent's edges.
 */
#include "engine/ui/canvas/GridLayoutGroup.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/canvas/RectTransform.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_TYPE(engine::ui::GridLayoutGroup, engine::ui::LayoutGroup, "GridLayoutGroup",
                     "engine.UI.GridLayoutGroup", "engine");

namespace engine::ui {

Vector2Int GridLayoutGroup::CellCounts(int children) const {
    const int count = std::max(children, 1);
    // Rounds up, so 7 children in 3 columns need (7 + 3 - 1) / 3 = 3 rows. b must be at least 1.
    auto divideUp = [](int a, int b) { return (a + b - 1) / b; };
    switch (_constraint) {
    case Constraint::FixedColumnCount:
        return {_constraintCount, divideUp(count, _constraintCount)};
    case Constraint::FixedRowCount:
        return {divideUp(count, _constraintCount), _constraintCount};
    case Constraint::Flexible:
        break;
    }
    const float width = rectTransform().rect().width - float(padding().horizontal());
    const float step = _cellSize.x + _spacing.x;
    // n columns take n cells but only n - 1 gaps, hence the extra spacing: width 320 with cells of
    // 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a column that
    // fits exactly.
    int columns = step > 0 ? int(std::floor((width + _spacing.x + 0.001f) / step)) : 1;
    columns = std::clamp(columns, 1, count);
    return {columns, divideUp(count, columns)};
}

void GridLayoutGroup::ArrangeChildren() {
    const auto& children = LaidOutChildren();
    if (children.empty()) return;
    const Vector2Int cells = CellCounts(int(children.size()));
    const RectOffset pad = padding();
    const Rect area = rectTransform().rect();
    const Vector2 inner(area.width - float(pad.horizontal()), area.height - float(pad.vertical()));
    // With 5 fixed columns and 3 children, only 3 columns count towards the width being aligned.
    const int usedColumns = std::min(cells.x, int(children.size()));
    const Vector2 content(float(usedColumns) * _cellSize.x + float(usedColumns - 1) * _spacing.x,
                          float(cells.y) * _cellSize.y + float(cells.y - 1) * _spacing.y);
    const float left = float(pad.left) + AlignmentOffset(0, inner.x, content.x);
    const float top = float(pad.top) + AlignmentOffset(1, inner.y, content.y);
    for (std::size_t i = 0; i < children.size(); ++i) {
        // With 3 columns, child 4 lands in column 1 of row 1, both counted from 0.
        const int column = int(i) % cells.x, row = int(i) / cells.x;
        children[i]->SetInsetAndSizeFromParentEdge(
            RectTransform::Edge::Left, left + float(column) * (_cellSize.x + _spacing.x),
            _cellSize.x);
        children[i]->SetInsetAndSizeFromParentEdge(
            RectTransform::Edge::Top, top + float(row) * (_cellSize.y + _spacing.y), _cellSize.y);
    }
}

void GridLayoutGroup::Reflect(Reflector& r) {
    LayoutGroup::Reflect(r);
    r.Field("cellSize", _cellSize);
    r.Field("spacing", _spacing);
    r.Field("constraint", _constraint);
    r.Field("constraintCount", _constraintCount);
    // CellCounts divides by this number, so a stored zero or negative count is raised to 1.
    if (r.Reading() && _constraintCount < 1) _constraintCount = 1;
}

} // namespace engine::ui
