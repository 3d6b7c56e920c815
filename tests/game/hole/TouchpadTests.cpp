// The touchpad turns drags into steering amounts that are read once, and starts the level at
// the first touch; the input manager hands the readings to the game frame by frame.
#include "game/hole/InputManager.h"
#include "game/hole/Touchpad.h"
#include "korvane/MVVM/Event.h"
#include "korvane/MVVM/TypedEvents.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// Only the movement since the last event and the dragging flag are filled in; the other fields
// keep their defaults.
engine::ui::PointerEventData Drag(float x, float y) {
    engine::ui::PointerEventData data;
    data.delta = {x, y};
    data.dragging = true;
    return data;
}

class TouchpadTest : public engine::test::WorldTest {
protected:
    void SetUp() override {
        touchpad = &world.Create<Touchpad>("Touchpad");
        // The touchpad raises an event that belongs to the fixture, and the listener below counts
        // how often that happens.
        touchpad->_onLevelStarted = korvane::MVVM::Event<>(&levelStarted);
        levelStarted.Invoked().Add([this] { ++starts; });
    }

    korvane::MVVM::VoidEvent levelStarted;
    int starts = 0;
    Touchpad* touchpad = nullptr;
};

TEST_F(TouchpadTest, ADragIsScaledFromPixelsAndReadOnce) {
    touchpad->sensitivity = 10;
    auto first = Drag(50, -20);
    touchpad->OnDrag(first);
    // The expected readings are 3.05 and -1.22. Reading clears each axis on its own, so both must
    // be read before the zero checks that follow.
    EXPECT_FLOAT_EQ(touchpad->GetHorizontal(), 50 * 0.0061f * 10);
    EXPECT_FLOAT_EQ(touchpad->GetVertical(), -20 * 0.0061f * 10);
    EXPECT_EQ(touchpad->GetHorizontal(), 0) << "a reading without a new drag is 0";
    EXPECT_EQ(touchpad->GetVertical(), 0);

    // Each axis is compared with its own previous movement: x repeats 50 and reads as 0, while y
    // changes from -20 to 4 and reads as 0.244.
    auto same = Drag(50, 4);
    touchpad->OnDrag(same);
    EXPECT_EQ(touchpad->GetHorizontal(), 0) << "the same movement again reads as no movement";
    EXPECT_FLOAT_EQ(touchpad->GetVertical(), 4 * 0.0061f * 10);

    // The release must also forget the remembered movement, or the next drag of 50 would be taken
    // for a repeat and read as 0 instead of 3.05.
    auto up = engine::ui::PointerEventData();
    touchpad->OnPointerUp(up);
    EXPECT_EQ(touchpad->_horizontalValue, 0);
    EXPECT_EQ(touchpad->GetHorizontal(), 0);
    auto again = Drag(50, 0);
    touchpad->OnDrag(again);
    EXPECT_FLOAT_EQ(touchpad->GetHorizontal(), 50 * 0.0061f * 10)
        << "after a release the movement is new again";
}

TEST_F(TouchpadTest, TheFirstDragOrReleaseStartsTheLevelOnce) {
    struct Case {
        const char* first;
        bool drag;
    };
    for (const Case& c : {Case{"drag", true}, Case{"release", false}}) {
        SCOPED_TRACE(c.first);
        // Both cases share one touchpad, so the flag and the counter are put back before each.
        touchpad->_levelStarted = false;
        starts = 0;
        auto down = engine::ui::PointerEventData();
        touchpad->OnPointerDown(down);
        EXPECT_EQ(starts, 0) << "a press alone starts nothing";
        auto event = Drag(3, 0);
        if (c.drag)
            touchpad->OnDrag(event);
        else
            touchpad->OnPointerUp(event);
        EXPECT_EQ(starts, 1);
        EXPECT_TRUE(touchpad->_levelStarted);
        // Both handlers run again whichever one started the level, because either could raise the
        // event a second time.
        touchpad->OnDrag(event);
        touchpad->OnPointerUp(event);
        EXPECT_EQ(starts, 1) << "later touches do not start it again";
    }
}

// Sensitivity is left at its default, which the expected values put at 20: drags of 10 and 20 give
// 1.22 and 2.44.
TEST_F(TouchpadTest, TheInputManagerDeliversEachDragForOneFrameAndNothingWhileDisabled) {
    auto& input = world.Create<InputManager>("Input");
    input.touchpad = engine::Ref<Touchpad>(touchpad);
    auto drag = Drag(10, 20);
    touchpad->OnDrag(drag);
    world.Step(1);
    EXPECT_FLOAT_EQ(InputManager::GetHorizontal(), 10 * 0.0061f * 20);
    EXPECT_FLOAT_EQ(InputManager::GetVertical(), 20 * 0.0061f * 20);
    // The touchpad's reading was used up in the frame before, so the manager must overwrite its
    // static values with 0 rather than keep the old ones.
    world.Step(1);
    EXPECT_EQ(InputManager::GetHorizontal(), 0) << "a frame without a drag reads 0";
    EXPECT_EQ(InputManager::GetVertical(), 0);

    // Both axes differ from the last drag, so neither is dropped as a repeat.
    auto next = Drag(-10, 5);
    touchpad->OnDrag(next);
    world.Step(1);
    // Without a value that is not 0 here, the zero checks after disabling would prove nothing.
    ASSERT_NE(InputManager::horizontal, 0);
    // No frame runs in between, so disabling itself has to clear the values. Left standing, they
    // would go on steering the hole each frame.
    input.SetEnabled(false);
    EXPECT_EQ(InputManager::horizontal, 0);
    EXPECT_EQ(InputManager::vertical, 0);
}

} // namespace
} // namespace game::test
