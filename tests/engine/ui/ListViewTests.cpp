/*
 * Checks a list that builds row elements only for the items in view and reuses them while it
 * scrolls. The fixture's callbacks count how many rows are made and how many are bound, which
 * tells reuse apart from rebuilding. Scrolling and refreshing take effect on rows in the next
 * Layout, so the tests call it before they look at row texts or positions. The last test switches
 * to rows whose heights follow their text.
 */
#include "engine/core/Exception.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A 200-pixel-high list of 20-pixel rows over 1,000 texts.
class ListViewTest : public ::testing::Test {
protected:
    ListViewTest() : panel({100, 200}) {
        for (int i = 0; i < 1000; ++i) items.push_back("entry " + std::to_string(i));
        list = &panel.visualTree().Add<ListView>();
        list->SetStyle([](Style& s) { s.flexGrow = 1; });
        list->SetFixedItemHeight(20);
        // The shrinking test resizes this vector and calls only RefreshItems, so the list has to
        // see the vector's current size, not the size it had here.
        list->SetItemsSource(items);
        list->SetMakeItem([this] {
            ++made;
            return std::make_unique<Label>();
        });
        list->SetBindItem([this](VisualElement& row, int index) {
            ++bound;
            // The cast holds because the make callback above returns nothing but Labels; change
            // the two together.
            static_cast<Label&>(row).SetText(items[static_cast<std::size_t>(index)]);
        });
    }
    std::string TextAt(int index) {
        // Null when no row stands for the index at the moment, which is how the tests see that an
        // item is out of view.
        VisualElement* row = list->GetRootElementForIndex(index);
        return row ? std::string(row->displayText()) : "<not shown>";
    }

    Panel panel;
    std::vector<std::string> items;
    ListView* list = nullptr;
    int made = 0, bound = 0;
};

TEST_F(ListViewTest, BuildsOnlyTheVisibleRows) {
    panel.Layout();
    EXPECT_EQ(made, 11); // 10 fit, one more for a partly scrolled view
    EXPECT_EQ(list->rowCount(), 11);
    EXPECT_EQ(list->childCount(), 11);
    EXPECT_EQ(bound, 11);
    EXPECT_EQ(TextAt(0), "entry 0");
    EXPECT_EQ(list->GetRootElementForIndex(3)->layout(), (Rect{0, 60, 100, 20}));
    EXPECT_EQ(TextAt(11), "<not shown>");
}

TEST_F(ListViewTest, ScrollingRecyclesRowsAndRebindsOnlyNewOnes) {
    panel.Layout();
    // Reset after the first layout, so that only the bindings caused by scrolling are counted.
    bound = 0;
    list->SetScrollOffset(30);
    panel.Layout();
    EXPECT_EQ(made, 11);
    EXPECT_EQ(bound, 1); // entry 11 came into view, entry 0 left it
    EXPECT_EQ(TextAt(0), "<not shown>");
    EXPECT_EQ(TextAt(11), "entry 11");
    // Row 1 starts at 1 × 20 - 30 = -10, partly above the view. Rows 1 to 11 now cover it, so the
    // eleven existing elements are enough.
    EXPECT_EQ(list->GetRootElementForIndex(1)->layout().y, -10);

    // An index of -1 means the last item.
    list->ScrollToItem(-1);
    panel.Layout();
    EXPECT_EQ(list->scrollOffset(), 1000 * 20 - 200);
    EXPECT_EQ(TextAt(999), "entry 999");
    // 999 × 20 - 19800 = 180, so the last row ends exactly at the bottom edge, 200.
    EXPECT_EQ(list->GetRootElementForIndex(999)->layout(), (Rect{0, 180, 100, 20}));

    list->SetScrollOffset(1e9f); // kept within the content
    panel.Layout();
    EXPECT_EQ(list->scrollOffset(), 19800);
    list->ScrollToItem(5);
    panel.Layout();
    // 5 × 20 = 100: coming from below, the item ends up at the top of the view.
    EXPECT_EQ(list->scrollOffset(), 100);
    EXPECT_EQ(panel.Pick({5, 5}), list->GetRootElementForIndex(5));
}

TEST_F(ListViewTest, RefreshRebindsAndShrinkingItemsHidesRows) {
    panel.Layout();
    items[0] = "changed";
    bound = 0;
    list->RefreshItems();
    panel.Layout();
    // The rows in view are the same as before, yet a refresh binds each of them again, since the
    // list can't tell which items changed.
    EXPECT_EQ(bound, 11);
    EXPECT_EQ(TextAt(0), "changed");

    items.resize(3);
    list->RefreshItems();
    panel.Layout();
    EXPECT_EQ(list->rowCount(), 11); // kept for reuse
    EXPECT_EQ(TextAt(2), "entry 2");
    // A surplus row stays a child of the list but is hidden.
    EXPECT_FALSE(list->ElementAt(5).IsDisplayed());
    EXPECT_EQ(list->scrollOffset(), 0);

    list->Rebuild();
    // Rebuild drops the kept rows. The new ones are made in the Layout below, just one for each of
    // the three items, as they don't fill the view.
    made = 0;
    panel.Layout();
    EXPECT_EQ(made, 3);
    EXPECT_THROW(list->SetFixedItemHeight(0), ArgumentOutOfRangeException);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST_F(ListViewTest, DragAndWheelScrollWithinTheContent) {
    panel.Layout();
    panel.PointerDown({50, 100});
    // The press lands on a row, but the list takes the capture, so it goes on receiving moves as a
    // drag.
    EXPECT_EQ(panel.capturedElement(), list);
    panel.PointerMove({50, 60});
    panel.PointerUp({50, 60});
    // Dragging up from 100 to 60 moves the content with the pointer, so the offset grows by 40.
    EXPECT_EQ(list->scrollOffset(), 40);

    EXPECT_TRUE(panel.Wheel({50, 50}, 25));
    EXPECT_EQ(list->scrollOffset(), 65);
    // The step is cut short at 0, but it still counts as handled because the offset moved from 65.
    EXPECT_TRUE(panel.Wheel({50, 50}, -1000));
    EXPECT_EQ(list->scrollOffset(), 0);
    EXPECT_FALSE(panel.Wheel({50, 50}, -10)); // already at the top: passed on, nobody takes it
    panel.Layout();
    EXPECT_EQ(TextAt(0), "entry 0");
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// Console-like rows: each item's text has as many lines as its number says; 14 px font gives
// 16.8 px per line.
TEST(ListViewDynamicHeight, RowsAreAsHighAsTheirTextAndTheLastEntryCanBeShown) {
    Panel panel({100, 100});
    std::vector<std::string> items;
    for (int i = 0; i < 1000; ++i) items.push_back(i % 3 == 0 ? "a\nb\nc" : "a");
    auto& list = panel.visualTree().Add<ListView>();
    list.SetStyle([](Style& s) { s.flexGrow = 1; });
    list.SetVirtualizationMethod(CollectionVirtualizationMethod::DynamicHeight);
    list.SetItemsSource(items);
    int made = 0;
    list.SetMakeItem([&] {
        ++made;
        return std::make_unique<Label>();
    });
    list.SetBindItem([&](VisualElement& row, int i) {
        static_cast<Label&>(row).SetText(items[std::size_t(i)]);
    });
    panel.Layout();
    const float line = 14 * 1.2f;
    EXPECT_FLOAT_EQ(list.GetRootElementForIndex(0)->layout().height, 3 * line);
    EXPECT_FLOAT_EQ(list.GetRootElementForIndex(1)->layout().y, 3 * line);
    EXPECT_FLOAT_EQ(list.GetRootElementForIndex(1)->layout().height, line);
    // The view needs only a few rows, so a list that built all 1,000 to measure them would fail
    // here.
    EXPECT_LT(made, 12);

    list.ScrollToItem(-1);
    panel.Layout();
    VisualElement* lastRow = list.GetRootElementForIndex(999); // 999 % 3 == 0: three lines
    ASSERT_NE(lastRow, nullptr);
    // The last row has to end at the bottom edge even though the rows between were never in view;
    // the tolerance allows for rounding in the summed heights.
    EXPECT_NEAR(lastRow->layout().yMax(), 100, 0.01);
    EXPECT_FLOAT_EQ(lastRow->layout().height, 3 * line);
    EXPECT_LT(list.rowCount(), 12);
}

} // namespace
} // namespace engine
