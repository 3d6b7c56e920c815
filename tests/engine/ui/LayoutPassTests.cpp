/*
 * Checks the rectangles that a layout pass gives to elements in a 400 × 300 panel. The fixture
 * builds a root that fills the panel and carries a small style sheet; each test adds boxes by
 * class name, calls Layout and compares positions in panel coordinates. Changes to classes, text
 * measuring or panel size show up in the rectangles only after another Layout or Update, so the
 * tests run one before they read again.
 */
#include "engine/ui/Label.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/Panel.h"
#include "engine/ui/StyleSheet.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

class LayoutPassTest : public ::testing::Test {
protected:
    LayoutPassTest() : panel({400, 300}) {
        root = &panel.visualTree().Add<VisualElement>("Root");
        root->SetStyle([](Style& s) { s.flexGrow = 1; });
        // Hung on the root, so its classes work for whatever the tests add below it.
        root->AddStyleSheet(std::make_shared<const StyleSheet>(StyleSheet::Parse(R"(
            .hidden { display: none; }
            .row { flex-direction: row; }
            .box { width: 100; height: 50; margin: 5; }
            .padded { padding: 10 20; }
            .grow { flex-grow: 1; }
        )")));
    }
    // The parent owns the new element; the reference is good for as long as the element stays in
    // the tree.
    VisualElement& Box(VisualElement& parent, const char* name,
                       std::initializer_list<const char*> classes) {
        auto& box = parent.Add<VisualElement>(name);
        for (const char* c : classes) box.AddToClassList(c);
        return box;
    }

    Panel panel;
    // Not owned: it points into the panel's tree.
    VisualElement* root = nullptr;
};

TEST_F(LayoutPassTest, ColumnAndRowPlaceChildrenWithMarginAndPadding) {
    auto& column = Box(*root, "Column", {"padded"});
    auto& a = Box(column, "A", {"box"});
    auto& b = Box(column, "B", {"box"});
    auto& row = Box(*root, "Row", {"row", "padded"});
    auto& c = Box(row, "C", {"box"});
    auto& d = Box(row, "D", {"box"});
    panel.Layout();

    EXPECT_EQ(root->layout(), (Rect{0, 0, 400, 300}));
    // Column: as tall as its content (2 × (50 + 10) + 2 × 10), stretched across.
    EXPECT_EQ(column.layout(), (Rect{0, 0, 400, 140}));
    // x is 20 padding + 5 margin = 25 and y is 10 + 5 = 15. B starts at 15 + 50 + 5 + 5 = 75,
    // because neighbouring margins add up and don't collapse.
    EXPECT_EQ(a.layout(), (Rect{25, 15, 100, 50}));
    EXPECT_EQ(b.layout(), (Rect{25, 75, 100, 50}));
    // Starts where the column ends; its height is 50 + 2 × 5 margin + 2 × 10 padding = 80. D
    // follows C at x = 25 + 100 + 5 + 5 = 135.
    EXPECT_EQ(row.layout(), (Rect{0, 140, 400, 80}));
    EXPECT_EQ(c.layout(), (Rect{25, 155, 100, 50}));
    EXPECT_EQ(d.layout(), (Rect{135, 155, 100, 50}));
}

TEST_F(LayoutPassTest, HiddenClassTakesElementOutOfLayoutAndPicking) {
    auto& a = Box(*root, "A", {"box"});
    auto& b = Box(*root, "B", {"box"});
    panel.Layout();
    // A takes 5 + 50 + 5 = 60, then B's own margin of 5 follows. Hiding A gives the 60 back, so B
    // moves up to 5 and lies under the same point.
    EXPECT_EQ(b.layout().y, 65);
    EXPECT_EQ(panel.Pick({30, 20}), &a);

    a.AddToClassList("hidden");
    panel.Layout();
    EXPECT_FALSE(a.IsDisplayed());
    EXPECT_EQ(b.layout().y, 5);
    EXPECT_EQ(panel.Pick({30, 20}), &b);

    a.RemoveFromClassList("hidden");
    panel.Layout();
    EXPECT_TRUE(a.IsDisplayed());
    EXPECT_EQ(b.layout().y, 65);
}

TEST_F(LayoutPassTest, FlexGrowSharesFreeSpaceAndTextSizesLabels) {
    auto& row = Box(*root, "Row", {"row"});
    auto& label = row.Add<Label>("abcd");
    label.SetStyle([](Style& s) { s.fontSize = 20; });
    auto& one = Box(row, "One", {"grow"});
    auto& three = Box(row, "Three", {});
    three.SetStyle([](Style& s) { s.flexGrow = 3; });
    panel.Layout();
    // "abcd" at 20 px: 4 × 10 wide, 24 high; the rest (360) goes 1 : 3.
    EXPECT_EQ(label.layout(), (Rect{0, 0, 40, 24}));
    // Three parts of 360 are 270 and one is 90. Both boxes are empty, yet get the label's height
    // of 24 because a row stretches its children across.
    EXPECT_EQ(one.layout(), (Rect{40, 0, 90, 24}));
    EXPECT_EQ(three.layout(), (Rect{130, 0, 270, 24}));

    // The label's text is unchanged, so its new size of 4 × 7 shows that a new measurer makes the
    // next Layout measure again.
    panel.SetTextMeasurer([](std::string_view text, float) {
        return Vector2{float(text.size()), 7};
    });
    panel.Layout();
    EXPECT_EQ(label.layout(), (Rect{0, 0, 4, 7}));
}

TEST_F(LayoutPassTest, PanelSizeChangeLaysOutAgain) {
    auto& grow = Box(*root, "G", {"grow"});
    panel.Layout();
    EXPECT_EQ(grow.layout(), (Rect{0, 0, 400, 300}));
    EXPECT_FALSE(panel.IsDirty());
    panel.SetSize({200, 100});
    // Update runs the layout pass that the new size made necessary; no direct call to Layout is
    // needed.
    panel.Update();
    EXPECT_EQ(grow.layout(), (Rect{0, 0, 200, 100}));
}

} // namespace
} // namespace engine
