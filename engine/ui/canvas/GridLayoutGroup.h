#pragma once
// Its active children in cells of one size, row by row from the upper left, with spacing between
// cells. A flexible grid fits as many columns as the width (less padding) holds; the constraint
// can fix the number of columns or rows instead.
//   { "type": "GridLayoutGroup", "cellSize": [200, 200], "spacing": [20, 20], "constraint": 1,
//     "constraintCount": 3 }
#include "engine/ui/canvas/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup final : public LayoutGroup {
public:
    // Content stores these numbers (enumerations are written as numbers): never renumber.
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size) { _cellSize = size; }
    Vector2 spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing) { _spacing = spacing; }
    Constraint constraint() const { return _constraint; }
    void SetConstraint(Constraint constraint) { _constraint = constraint; }
    // At least 1.
    int constraintCount() const { return _constraintCount; }
    void SetConstraintCount(int count) { _constraintCount = count < 1 ? 1 : count; }

    // Columns and rows used for that many children.
    Vector2Int CellCounts(int children) const;

    void ArrangeChildren() override;
    void Reflect(Reflector& r) override;

private:
    Vector2 _cellSize{100, 100};
    Vector2 _spacing{0, 0};
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

} // namespace engine::ui
