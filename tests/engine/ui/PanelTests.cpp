/*
 * Checks how a panel turns pointer input and passing time into clicks, drags, repeats and value
 * changes. Each test places controls in a 200 × 100 panel, sends presses, moves and releases at
 * fixed points, and watches the controls' events. A press goes to the topmost element under the
 * point and bubbles up through its parents; a button that takes it captures the pointer until the
 * release. Reading a control's rectangle needs a Layout first, while the pointer calls work
 * without one.
 */
#include "engine/core/Exception.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropdownField.h"
#include "engine/ui/Foldout.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RepeatButton.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A 200 × 100 panel; every control placed by hand-set sizes so positions are easy to read.
class PanelTest : public ::testing::Test {
protected:
    PanelTest() : panel({200, 100}) {}
    // Controls stack from the top in the order they are placed, at the panel's full width, so the
    // heights alone decide which points hit them.
    template <class T, class... Args> T& Place(float height, Args&&... args) {
        auto& element = panel.visualTree().Add<T>(std::forward<Args>(args)...);
        element.SetStyle([&](Style& s) { s.height = height; });
        return element;
    }
    // No test has to call Layout before this: the first press already finds controls that were
    // just added.
    void Click(Vector2 at) {
        panel.PointerDown(at);
        panel.PointerUp(at);
    }

    Panel panel;
};

TEST_F(PanelTest, ButtonClicksOnlyWhenReleasedOverItAndEnabled) {
    int clicks = 0;
    auto& button = Place<Button>(40, "OK", [&] { ++clicks; });
    Click({10, 10});
    EXPECT_EQ(clicks, 1);

    panel.PointerDown({10, 10});
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(panel.capturedElement(), &button);
    // The release is at y = 60, below the 40-pixel button. The capture still brings it to the
    // button, which drops its pressed state without a click.
    panel.PointerUp({10, 60}); // slid off before releasing
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.IsPressed());

    button.SetEnabled(false);
    Click({10, 10});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(panel.PointerDown({10, 90})); // nothing there
}

TEST_F(PanelTest, TopmostElementGetsThePointerAndEventsBubble) {
    auto& under = Place<Button>(100, "under");
    auto& over = panel.visualTree().Add<Label>("over"); // a later sibling lies above
    over.SetStyle([](Style& s) {
        s.height = 100;
        // Pulls the label up by the full height of the button before it, so that both cover the
        // same area.
        s.marginTop = -100;
    });
    std::vector<std::string> heard;
    int underClicks = 0;
    under.clicked.Add([&] { ++underClicks; });
    // The name is empty because "over" was given to the Label as its text; hence "over " in the
    // expected list.
    over.pointerDown.Add([&](PointerEvent& e) { heard.push_back("over " + e.target->name()); });
    panel.visualTree().pointerDown.Add(
        [&](PointerEvent& e) { heard.push_back("top " + std::string(e.target->displayText())); });
    Click({10, 10});
    // The target hears the press first, then the top of the tree, with e.target still the label.
    // The button is a sibling and not a parent, so it hears nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"over ", "top over"}));
    EXPECT_EQ(underClicks, 0);

    // A label that ignores the pointer lets it through.
    over.SetPickingMode(PickingMode::Ignore);
    Click({10, 10});
    EXPECT_EQ(underClicks, 1);
}

TEST_F(PanelTest, PointerMoveCarriesDeltaSinceLastEvent) {
    auto& area = Place<VisualElement>(100);
    std::vector<Vector2> deltas;
    area.pointerMove.Add([&](PointerEvent& e) { deltas.push_back(e.deltaPosition); });
    panel.PointerDown({10, 10});
    panel.PointerMove({15, 12});
    panel.PointerMove({25, 22});
    panel.PointerUp({25, 22});
    // The press sets the starting point: (15, 12) - (10, 10) = (5, 2), then (25, 22) - (15, 12) =
    // (10, 10).
    EXPECT_EQ(deltas, (std::vector<Vector2>{{5, 2}, {10, 10}}));
}

TEST_F(PanelTest, RepeatButtonFiresAfterDelayThenEveryIntervalWhileHeldOverIt) {
    int fired = 0;
    // The delay of 500 and the interval of 100 are in milliseconds, while Update takes seconds.
    auto& repeat = Place<RepeatButton>(
        40, [&] { ++fired; }, 500, 100);
    panel.PointerDown({10, 10});
    panel.Update(0.4f);
    EXPECT_EQ(fired, 0);
    panel.Update(0.1f); // 0.5 s
    EXPECT_EQ(fired, 1);
    panel.Update(0.25f); // 0.75 s: 0.6 and 0.7
    // One long step has to fire once for each interval it crosses, not once per Update.
    EXPECT_EQ(fired, 3);
    panel.PointerMove({10, 80}); // off the button: paused
    panel.Update(0.5f);
    // The half second off the button would have been enough for several more; time spent there
    // isn't made up.
    EXPECT_EQ(fired, 3);
    panel.PointerUp({10, 80});
    panel.Update(1.0f);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(repeat.IsPressed());
}

TEST_F(PanelTest, ToggleFoldoutAndDropdownReactToClicks) {
    auto& toggle = Place<Toggle>(20, "Sound", true);
    std::vector<bool> changes;
    toggle.valueChanged.Add([&](bool v) { changes.push_back(v); });
    Click({5, 5});
    Click({5, 5});
    toggle.SetValueWithoutNotify(false);
    // The toggle starts as true, so two clicks report false and then true. The silent change adds
    // no third entry.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    auto& foldout = panel.visualTree().Add<Foldout>("More");
    auto& inside = foldout.Add<Label>("hidden when closed");
    panel.Layout();
    EXPECT_TRUE(inside.IsDisplayed());
    // The header toggle's rectangle is known only because of the Layout above.
    Click(foldout.toggle().layout().center());
    EXPECT_FALSE(foldout.value());
    panel.Layout();
    EXPECT_FALSE(inside.IsDisplayed());

    // -2 is no index used here, so picked shows whether the event came at all.
    int refetched = 0, picked = -2;
    auto& dropdown =
        panel.visualTree().Add<DropdownField>("Level", std::vector<std::string>{"a", "b"}, 0);
    // Replaces the choices while the press is being handled, which must not keep the dropdown from
    // opening. It also makes index 2 valid below; the field began with only two choices.
    dropdown.pointerDown.Add([&](PointerEvent&) {
        ++refetched;
        dropdown.SetChoices({"a", "b", "c"});
    });
    dropdown.indexChanged.Add([&](int i) { picked = i; });
    panel.Layout();
    Click(dropdown.layout().center());
    EXPECT_EQ(refetched, 1);
    EXPECT_TRUE(dropdown.IsExpanded());
    dropdown.SetIndex(2);
    EXPECT_EQ(picked, 2);
    EXPECT_EQ(dropdown.value(), "c");
    EXPECT_FALSE(dropdown.IsExpanded());
    // With three choices the last valid index is 2.
    EXPECT_THROW(dropdown.SetIndex(3), ArgumentOutOfRangeException);
}

TEST_F(PanelTest, ClickHandlerMayDestroyTheTree) {
    auto& holder = panel.visualTree().Add<VisualElement>("Holder");
    int clicks = 0;
    auto& button = holder.Add<Button>("Reset");
    button.SetStyle([](Style& s) { s.height = 40; });
    button.clicked.Add([&] {
        ++clicks;
        // Removes the very button whose click is being handled, so nothing may follow this line
        // that uses the button. The panel has to get through the rest of the release without it.
        holder.Clear();
    });
    // A listener on the way up removes the button during the press: no click, no capture.
    auto& other = holder.Add<Button>("Gone");
    other.SetStyle([](Style& s) { s.height = 40; });
    other.pointerDown.Add([&](PointerEvent&) { other.RemoveFromHierarchy(); });
    // This hits the second button, at y 40 to 80. It has to come before the click at y = 10, whose
    // handler clears both.
    Click({10, 50});
    EXPECT_EQ(panel.capturedElement(), nullptr);
    Click({10, 10});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(holder.childCount(), 0);
}

} // namespace
} // namespace engine
