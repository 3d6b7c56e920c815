/*
 * Feeds raw input events to the input system and reads the outcome through the static Input and
 * Screen calls, as game code would. Events are queued first and take effect when the world steps,
 * so a test goes frame by frame: push, step, then check. States such as "pressed in this frame"
 * last for a single step, which is why several tests run an empty frame to see them expire. The
 * last test reads the same calls with no world running.
 */
#include "engine/core/Exception.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

using Kind = InputEvent::Kind;

class InputSystemTest : public WorldTest {
protected:
    InputSystem& input = InputSystem::Current();
    // Plays one frame: queues the events in the given order, then steps the world, after which
    // Input shows their effect. An empty list is a frame in which nothing happened.
    void Frame(std::initializer_list<InputEvent> events) {
        for (const InputEvent& event : events) input.Push(event);
        world.Step();
    }
};

TEST_F(InputSystemTest, TouchesGoThroughTheirPhasesAndEndedOnesLeaveTheNextFrame) {
    Frame({InputEvent::Pointer(Kind::PointerDown, 0, {10, 10}),
           InputEvent::Pointer(Kind::PointerDown, 3, {50, 60})});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // GetTouch takes a position in the list, not a finger: the touch at index 1 belongs to finger
    // 3.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 3);

    Frame({InputEvent::Pointer(Kind::PointerMove, 3, {55, 70})});
    // Finger 0 sent nothing in this frame, yet its touch is still listed, now as Stationary.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    // The way since the previous frame: 55 - 50 and 70 - 60.
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(5, 10));

    Frame({InputEvent::Pointer(Kind::PointerUp, 0, {12, 10}),
           InputEvent::Pointer(Kind::PointerCancel, 3, {55, 70})});
    // Finished touches stay for the frame in which they end, so that a reader can see the Ended or
    // Canceled phase; the empty frame below removes them.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);

    Frame({});
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), ArgumentOutOfRangeException);
}

TEST_F(InputSystemTest, ThePrimaryPointerDrivesTheMouseAndOtherFingersDoNot) {
    Frame({InputEvent::Pointer(Kind::PointerMove, 0, {5, 6})});
    EXPECT_EQ(Input::mousePosition(), Vector3(5, 6, 0)) << "hovering moves the mouse";
    EXPECT_EQ(Input::touchCount(), 0) << "but makes no touch";

    Frame({InputEvent::Pointer(Kind::PointerDown, 0, {20, 30}),
           InputEvent::Pointer(Kind::PointerDown, 1, {90, 90})});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // Finger 1 went down later in the same frame at (90, 90) and did not pull the mouse there.
    EXPECT_EQ(Input::mousePosition(), Vector3(20, 30, 0));

    Frame({InputEvent::Pointer(Kind::PointerUp, 1, {90, 90})});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "another finger lifting is not the primary pointer";
    EXPECT_TRUE(Input::GetMouseButton(0));

    Frame({InputEvent::Pointer(Kind::PointerUp, 0, {25, 30})});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(7)) << "an unknown button is never held";
}

TEST_F(InputSystemTest, TheRightAndMiddleButtonsAreHeldWithoutTouchingThePointer) {
    // Button events carry no position and make no touch, unlike pointer events, and leave button 0
    // alone.
    Frame({InputEvent::Button(Kind::ButtonDown, 1), InputEvent::Button(Kind::ButtonDown, 2)});
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    Frame({InputEvent::Button(Kind::ButtonUp, 1)});
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButton(2));
    // Button 1 was released and no key is down, so the middle button alone keeps this true.
    EXPECT_TRUE(Input::anyKey()) << "a held button counts";
}

TEST_F(InputSystemTest, KeysAreDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    Frame({InputEvent::Key(Kind::KeyDown, KeyCode::Escape)});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKey());
    // With no new event the key stays held while its down state expires.
    Frame({});
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Frame({InputEvent::Key(Kind::KeyUp, KeyCode::Escape)});
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputSystemTest, WheelNotchesOfAFrameAddUpAndLastThatFrame) {
    // The notches are summed per axis: x is -1 and y is 1 + 2 = 3.
    Frame({InputEvent::Scroll({0, 1}), InputEvent::Scroll({0, 2}), InputEvent::Scroll({-1, 0})});
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(-1, 3));
    Frame({});
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

TEST_F(InputSystemTest, TheScreenIsPortraitUntilResizedAndTheSafeAreaFollowsTheSize) {
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    input.SetSafeArea(Rect(0, 40, 540, 880));
    EXPECT_EQ(Screen::safeArea(), Rect(0, 40, 540, 880));
    // A new size drops the safe area set before and makes it the full screen, so a host with a
    // notch has to call SetSafeArea after SetScreenSize, not before.
    input.SetScreenSize(1080, 1920);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1920));
    EXPECT_THROW(input.SetScreenSize(0, 10), ArgumentOutOfRangeException);
}

// The numbers are fixed by this test, so inserting a key must not shift those behind it.
TEST(KeyCodes, KeepTheEngineFamilyNumbersAndParseTheirNames) {
    EXPECT_EQ(int(KeyCode::Escape), 27);
    EXPECT_EQ(int(KeyCode::A), 97);
    EXPECT_EQ(int(KeyCode::UpArrow), 273);
    EXPECT_EQ(int(KeyCode::Mouse0), 323);
    // Lower case is accepted for Alpha3, and an unknown name gives an empty optional instead of an
    // exception.
    EXPECT_EQ(KeyCodeFromName("alpha3"), KeyCode::Alpha3);
    EXPECT_EQ(KeyCodeFromName("F12"), KeyCode::F12);
    EXPECT_EQ(KeyCodeFromName("Q"), KeyCode::Q);
    EXPECT_EQ(KeyCodeFromName("Hyper"), std::nullopt);
    EXPECT_EQ(KeyCodeName(KeyCode::Space), "Space");
}

// Uses plain TEST without the fixture, so no world is set up here: reading input must still work
// and give the idle state and the default width.
TEST(InputWithoutARun, ReadsIdle) {
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Screen::width(), 540);
}

} // namespace
} // namespace engine::test
