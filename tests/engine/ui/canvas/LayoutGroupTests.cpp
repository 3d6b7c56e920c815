// Layout groups place their active children in rows, columns and grids inside their padding.
#include "engine/ui/canvas/GridLayoutGroup.h"
#include "engine/ui/canvas/HorizontalLayoutGroup.h"
#include "engine/ui/canvas/VerticalLayoutGroup.h"
#include "tests/engine/ui/canvas/CanvasFixture.h"

#include <vector>

namespace engine::test {
namespace {

class LayoutGroups : public CanvasTest {
protected:
    GameObject* box = nullptr;
    std::vector<ui::RectTransform*> children;

    // A 1000 × 600 box with its lower-left corner at the canvas origin, so canvas units read as
    // positions in the box (1 unit is half a pixel).
    void Box(int count, Vector2 childSize) {
        box = &Element("Box", {0, 0}, {0, 0}, {1000, 600});
        box->GetComponent<ui::RectTransform>()->SetPivot({0, 0});
        for (int i = 0; i < count; ++i)
            children.push_back(Element("Child" + std::to_string(i), box->transform(), {0.5f, 0.5f},
                                       {0, 0}, childSize)
                                   .GetComponent<ui::RectTransform>());
    }
    // A child's rectangle in box units, y up from the box's bottom.
    Rect Place(int i) {
        world.Step(1);
        const Rect pixels = children[std::size_t(i)]->worldRect();
        return Rect(pixels.x * 2, pixels.y * 2, pixels.width * 2, pixels.height * 2);
    }
};

TEST_F(LayoutGroups, ARowPlacesChildrenLeftToRightAlignedInItsPadding) {
    Box(3, {100, 50});
    auto& row = box->AddComponent<ui::HorizontalLayoutGroup>();
    row.SetPadding({10, 20, 30, 40});
    row.SetSpacing(5);
    EXPECT_EQ(Place(0), Rect(10, 600 - 30 - 50, 100, 50)) << "upper left by default";
    EXPECT_EQ(Place(2), Rect(220, 520, 100, 50));

    row.SetChildAlignment(TextAnchor::MiddleCenter);
    // Content 310 wide in 970: 330 free on each side; 50 high in 530: 240 above and below.
    EXPECT_EQ(Place(0), Rect(10 + 330, 40 + 240, 100, 50));

    children[1]->gameObject().SetActive(false);
    row.SetChildAlignment(TextAnchor::UpperLeft);
    EXPECT_EQ(Place(2), Rect(115, 520, 100, 50)) << "inactive children take no place";

    row.SetChildControlWidth(true);
    row.SetChildControlHeight(true);
    EXPECT_EQ(Place(2), Rect(10 + 482.5f + 5, 40, 482.5f, 530))
        << "controlled children share the row";
}

TEST_F(LayoutGroups, AColumnPlacesChildrenTopToBottom) {
    Box(2, {100, 50});
    auto& column = box->AddComponent<ui::VerticalLayoutGroup>();
    column.SetSpacing(10);
    column.SetChildAlignment(TextAnchor::UpperRight);
    EXPECT_EQ(Place(0), Rect(900, 550, 100, 50));
    EXPECT_EQ(Place(1), Rect(900, 490, 100, 50));
}

TEST_F(LayoutGroups, AGridFillsRowsFromTheUpperLeftWithAsManyColumnsAsFit) {
    Box(7, {10, 10});
    auto& grid = box->AddComponent<ui::GridLayoutGroup>();
    grid.SetCellSize({200, 150});
    grid.SetSpacing({50, 20});
    grid.SetPadding({25, 25, 10, 10});
    // (1000 − 50 + 50 + 0.001) / 250 = 4 columns, so 2 rows.
    EXPECT_EQ(grid.CellCounts(7), Vector2Int(4, 2));
    EXPECT_EQ(Place(0), Rect(25, 600 - 10 - 150, 200, 150));
    EXPECT_EQ(Place(5), Rect(275, 600 - 10 - 150 - 20 - 150, 200, 150));

    grid.SetConstraint(ui::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(3);
    EXPECT_EQ(grid.CellCounts(7), Vector2Int(3, 3));
    EXPECT_EQ(Place(3), Rect(25, 270, 200, 150));
    grid.SetConstraint(ui::GridLayoutGroup::Constraint::FixedRowCount);
    EXPECT_EQ(grid.CellCounts(7), Vector2Int(3, 3));
    grid.SetConstraintCount(0);
    EXPECT_EQ(grid.constraintCount(), 1);
}

} // namespace
} // namespace engine::test
