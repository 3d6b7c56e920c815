/*
 * Checks how many columns and rows of cells fit a 1000 x 600 grid once padding and spacing are
 * taken into account.
 */
#include "engine/ui/canvas/RectTransform.h"
#include "korvane/UIExtensions/LayoutGroupExtensions.h"
#include "tests/engine/ui/canvas/CanvasFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;
using engine::Vector2Int;
using korvane::UIExtensions::LayoutGroupExt::GetFlexibleDimensions;

using LayoutGroupExtTest = engine::test::CanvasTest;

TEST_F(LayoutGroupExtTest, FlexibleDimensionsCountTheCellsThatFitEachAxis) {
    auto& grid =
        Element("Grid", {0, 0}, {0, 0}, {1000, 600}).AddComponent<engine::ui::GridLayoutGroup>();
    grid.SetPadding({25, 25, 10, 10});
    struct Case {
        Vector2 cell, spacing;
        Vector2Int expected;
    };
    // The second case shows the rounding down: (1000 - 50) / 100 = 9.5 gives 9 columns and (600 -
    // 20) / 100 = 5.8 gives 5 rows. The padding counts once per axis as the sum of both sides.
    for (const Case& c : {
             // (1000 - 50 + 50) / 250 fits exactly; (600 - 20 + 20) / 170 = 3.5.
             Case{{200, 150}, {50, 20}, {4, 3}}, Case{{100, 100}, {0, 0}, {9, 5}},
             Case{{2000, 2000}, {0, 0}, {1, 1}}, // never fewer than one
         }) {
        grid.SetCellSize(c.cell);
        grid.SetSpacing(c.spacing);
        EXPECT_EQ(GetFlexibleDimensions(grid), c.expected) << c.cell.x << " x " << c.cell.y;
    }
}

} // namespace
