/*
 * Drives UI documents with pointer and wheel events pushed into the input system and checks which
 * element reacts. The tests build a tree and step the world once so that it has a layout, then
 * push events and step again to have them handled. Event points are written from the top left of
 * the screen and flipped on the way in, because the input system counts y from the bottom. Layout
 * rectangles are in panel pixels, twice the screen's, so they are halved before they are used as
 * event points.
 */
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropdownField.h"
#include "engine/ui/ElementDrawer.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/UIDocument.h"
#include "engine/ui/UIDocuments.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Kind = InputEvent::Kind;

// The default 1080 x 1920 panels sit at half size on the 540 x 960 screen.
class DocumentPointer : public test::WorldTest {
protected:
    // A button 1080 x 200 panel pixels at the given top, counting its clicks.
    Button& AddButton(UIDocument& document, float top, int& clicks) {
        // The handler keeps a reference to the counter, so the counter has to live as long as the
        // button can still be clicked.
        auto& button = document.rootVisualElement()->Add<Button>("Tap", [&clicks] { ++clicks; });
        button.SetStyle([top](Style& s) {
            s.marginTop = top;
            s.height = 200;
        });
        return button;
    }
    // One frame with a pointer event at a screen point from the top left.
    void Frame(Kind kind, Vector2 fromTop) {
        // On the 960 pixel high screen a point 250 below the top is pushed with y 710.
        InputSystem::Current().Push(
            InputEvent::Pointer(kind, 0, {fromTop.x, float(Screen::height()) - fromTop.y}));
        world.Step();
    }
    void Tap(Vector2 fromTop) {
        // Press and release get a frame each, so the release arrives after the press has been
        // through a whole step.
        Frame(Kind::PointerDown, fromTop);
        Frame(Kind::PointerUp, fromTop);
    }
};

TEST_F(DocumentPointer, ATapOnTheScreenClicksTheButtonUnderIt) {
    auto& document = world.Create<UIDocument>("Panel");
    int clicks = 0;
    AddButton(document, 400, clicks); // panel y 400..600: screen y 200..300
    world.Step();
    Tap({270, 250});
    EXPECT_EQ(clicks, 1);
    Tap({270, 320});
    EXPECT_EQ(clicks, 1) << "below the button";
    // The press at screen y 250 is panel y 500, inside the button. The release at 400 is panel y
    // 800, past its lower edge at 600, so the pair is no click.
    Frame(Kind::PointerDown, {270, 250});
    Frame(Kind::PointerMove, {270, 400});
    Frame(Kind::PointerUp, {270, 400});
    EXPECT_EQ(clicks, 1) << "released away from it";
}

TEST_F(DocumentPointer, TheTopmostDocumentWithAnElementThereTakesThePress) {
    auto& lower = world.Create<UIDocument>("Lower");
    auto& upper = world.Create<UIDocument>("Upper");
    upper.sortingOrder = 1;
    int lowerClicks = 0, upperClicks = 0, lowerOnly = 0;
    AddButton(lower, 0, lowerClicks);
    AddButton(lower, 400, lowerOnly); // below the first: panel y 600..800, screen y 300..400
    AddButton(upper, 0, upperClicks);
    world.Step();
    // Screen y 50 is panel y 100, which lies inside the first button of both documents, so only
    // the sorting order can decide.
    Tap({270, 50});
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 0) << "covered by the upper document's button";
    Tap({270, 350});
    EXPECT_EQ(lowerOnly, 1) << "the upper document is empty there";
    // Each tap ends with a release, after which no document may keep hold of the pointer.
    EXPECT_EQ(UIDocuments::Current().pointerHolder(), nullptr);

    upper.SetEnabled(false);
    Tap({270, 50});
    EXPECT_EQ(lowerClicks, 1) << "a disabled document takes nothing";
}

TEST_F(DocumentPointer, APressOnAnOpenMenuPicksTheChoiceAndAnyPressClosesIt) {
    auto& document = world.Create<UIDocument>("Panel");
    auto& field = document.rootVisualElement()->Add<DropdownField>(
        "Level", std::vector<std::string>{"One", "Two", "Three"}, 0);
    int changes = 0;
    field.indexChanged.Add([&](int) { ++changes; });
    world.Step();
    Tap({270, field.layout().center().y / 2});
    ASSERT_TRUE(field.IsExpanded()) << "a click opens the menu";

    // Rows count from zero, so row 2 is "Three". Taking the rectangle from the drawer makes the
    // press land where that row is drawn.
    const Rect third = ElementDrawer::MenuRow(field, 2);
    Tap({270, third.center().y / 2});
    EXPECT_EQ(field.index(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(field.IsExpanded());

    Tap({270, field.layout().center().y / 2});
    ASSERT_TRUE(field.IsExpanded());
    // Screen y 900 is panel y 1800, far from the field at the top. The press closes the menu
    // without changing the choice.
    Tap({270, 900});
    EXPECT_FALSE(field.IsExpanded()) << "closed by a press elsewhere";
    EXPECT_EQ(field.index(), 2);
}

TEST_F(DocumentPointer, TheWheelScrollsTheListUnderTheMouse) {
    auto& document = world.Create<UIDocument>("Panel");
    std::vector<std::string> items(100, "entry");
    auto& list = document.rootVisualElement()->Add<ListView>();
    list.SetStyle([](Style& s) { s.height = 800; }); // panel y 0..800: screen y 0..400
    list.SetFixedItemHeight(100);
    list.SetItemsSource(items);
    list.SetMakeItem([] { return std::make_unique<Label>(); });
    list.SetBindItem([&](VisualElement& row, int index) {
        // The cast holds because the make callback above creates nothing but labels.
        static_cast<Label&>(row).SetText(items[std::size_t(index)]);
    });
    world.Step();
    const auto wheel = [&](Vector2 fromTop, float notches) {
        // The move is pushed ahead of the scroll in the same frame, so the wheel acts at this
        // point and not where the mouse was before.
        InputSystem::Current().Push(InputEvent::Pointer(
            Kind::PointerMove, 0, {fromTop.x, float(Screen::height()) - fromTop.y}));
        InputSystem::Current().Push(InputEvent::Scroll({0, notches}));
        world.Step();
    };
    wheel({270, 200}, -2); // towards the user: down the list
    EXPECT_EQ(list.scrollOffset(), 2 * UIDocuments::kWheelStep * 2)
        << "two notches of screen pixels, in panel pixels";
    // A positive notch goes back up: the offset drops from four wheel steps to two.
    wheel({270, 200}, 1);
    EXPECT_EQ(list.scrollOffset(), UIDocuments::kWheelStep * 2);
    wheel({270, 600}, -3);
    EXPECT_EQ(list.scrollOffset(), UIDocuments::kWheelStep * 2) << "the mouse is below the list";
}

} // namespace
} // namespace engine
