/*
 * Feeds pointer and key events into the input system, steps the world and compares what Input
 * reports. Pointer values are sampled during a step by a kept input object, which the first use
 * creates, so tests that need samples touch pointerPosition first. A component's Update runs
 * before that sampling and sees the previous frame's values, while code after the step sees the
 * new ones. Keys, pressed states and pointerScreenPosition are read live. Viewport positions are
 * pixels divided by the screen size.
 */
#include "engine/input/InputSystem.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "korvane/Core/Input.h"
#include "korvane/Core/InputEngine.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::InputEvent;
using engine::Vector2;
using korvane::Core::Input;
using Kind = InputEvent::Kind;

// Reads Input from a component's Update, as game code would.
struct Reader : engine::Component {
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

// The default screen is 540 x 960: (270, 480) is its centre.
class InputTest : public engine::test::WorldTest {
protected:
    // Events are queued first and take effect in the step that follows; an empty list is a frame
    // without new input.
    void Frame(std::initializer_list<InputEvent> events = {}) {
        for (const InputEvent& event : events) engine::InputSystem::Current().Push(event);
        world.Step();
    }
    static InputEvent Pointer(Kind kind, Vector2 position) {
        return InputEvent::Pointer(kind, 0, position);
    }
};

TEST_F(InputTest, TheFirstUseMakesOneKeptInputObjectThatSamplesFromTheNextFrame) {
    auto& reader = world.Create<Reader>("reader");
    reader.onUpdate = [&] {
        Input::pointerPosition(); // the first use, inside frame 1
        reader.onUpdate = nullptr;
    };
    engine::InputSystem::Current().Push(Pointer(Kind::PointerMove, {270, 480}));
    // The move is delivered in this step, but the input object is created during it, so the
    // sampled position stays (0, 0) until the next one.
    world.Step();
    EXPECT_EQ(Input::pointerPosition(), Vector2(0, 0)) << "not sampled in the frame it was made";
    EXPECT_EQ(Input::pointerScreenPosition(), Vector2(270, 480)) << "the live position is there";
    world.Step();
    EXPECT_EQ(Input::pointerPosition(), Vector2(0.5f, 0.5f));

    const auto engines = engine::FindObjectsByType<korvane::Core::InputEngine>();
    ASSERT_EQ(engines.size(), 1u);
    EXPECT_EQ(engines[0]->gameObject().name(), "input");
    EXPECT_EQ(engines[0]->gameObject().scene().name(), "DontDestroyOnLoad");
}

TEST_F(InputTest, SamplingFollowsThePointerThroughAPressADragAndARelease) {
    struct Step {
        const char* what;
        std::vector<InputEvent> events;
        // The screen deltas are in pixels, the other values in fractions of the screen. The offset
        // is (position - 0.5) * 2, so (1, 0.25) gives (1, -0.5).
        Vector2 position, delta, screenDelta, swipeDelta, swipeScreenDelta, offset;
        bool pressedLastFrame;
    };
    const Step steps[] = {
        {"hovering to the centre",
         {Pointer(Kind::PointerMove, {270, 480})},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {270, 480},
         {0, 0},
         {0, 0},
         {0, 0},
         false},
        {"going down keeps the swipe deltas",
         {Pointer(Kind::PointerDown, {270, 480})},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0},
         true},
        {"dragging to the right edge in one frame",
         {Pointer(Kind::PointerMove, {540, 480})},
         {1, 0.5f},
         {0.5f, 0},
         {270, 0},
         {0.5f, 0},
         {270, 0},
         {1, 0},
         true},
        {"held still: no movement since the last held frame",
         {},
         {1, 0.5f},
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0},
         {1, 0},
         true},
        {"dragging down a quarter",
         {Pointer(Kind::PointerMove, {540, 240})},
         {1, 0.25f},
         {0, -0.25f},
         {0, -240},
         {0, -0.25f},
         {0, -240},
         {1, -0.5f},
         true},
        {"releasing clears the swipe deltas",
         {Pointer(Kind::PointerUp, {540, 240})},
         {1, 0.25f},
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0},
         {1, -0.5f},
         false},
    };
    Input::pointerPosition(); // first use
    // Lets one sample pass with the pointer at rest, so that the first case measures its delta
    // from (0, 0).
    world.Step();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (const InputEvent& event : step.events) engine::InputSystem::Current().Push(event);
        world.Step();
        EXPECT_EQ(Input::pointerPosition(), step.position);
        // By the end of a step the last position has caught up with the current one; the delta was
        // taken before that.
        EXPECT_EQ(Input::lastPointerPosition(), step.position);
        EXPECT_EQ(Input::pointerDelta(), step.delta);
        EXPECT_EQ(Input::pointerScreenDelta(), step.screenDelta);
        EXPECT_EQ(Input::pointerSwipeDelta(), step.swipeDelta);
        EXPECT_EQ(Input::pointerSwipeScreenDelta(), step.swipeScreenDelta);
        EXPECT_EQ(Input::pointerOffsetFromCenter(), step.offset);
        EXPECT_EQ(Input::pointerPressedLastFrame(), step.pressedLastFrame);
    }
    EXPECT_EQ(Input::lastPointerSwipedScreenPosition(), Vector2(540, 240))
        << "the last held frame's position";
}

TEST_F(InputTest, SwipesReadInUpdateSeeThePreviousFramesMovementWhileHeld) {
    struct Swipes {
        bool horizontal, vertical, up, bottom, right, left;
        bool operator==(const Swipes&) const = default;
    };
    std::vector<Swipes> seen;
    // The reader runs before its own frame is sampled, so each entry shows the movement of the
    // frame before. A swipe also needs the pointer to have been held in that frame and to be held
    // now.
    world.Create<Reader>("reader").onUpdate = [&] {
        seen.push_back({Input::HorizontalSwipe(0.01f), Input::VerticalSwipe(0.01f),
                        Input::UpSwipe(0.01f), Input::BottomSwipe(0.01f), Input::RightSwipe(0.01f),
                        Input::LeftSwipe(0.01f)});
    };
    Input::pointerPosition(); // first use
    Frame({Pointer(Kind::PointerMove, {270, 480})});
    // This is 130 pixels to the right, about 0.24 of the width, and appears as a right swipe in
    // seen[2], one frame later.
    Frame({Pointer(Kind::PointerDown, {400, 480})}); // a finger lands away from the last position
    Frame({Pointer(Kind::PointerMove, {400, 499.2f})});    // up by 0.02 of the height
    Frame({Pointer(Kind::PointerMove, {389.2f, 499.2f})}); // left by 0.02 of the width
    Frame();
    Frame({Pointer(Kind::PointerUp, {389.2f, 499.2f})});
    const Swipes none{};
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0], none);
    EXPECT_EQ(seen[1], none) << "the frame the pointer goes down: pointerPressedLastFrame is false";
    EXPECT_EQ(seen[2], (Swipes{true, false, false, false, true, false}))
        << "the landing counts as movement once the pointer was held";
    EXPECT_EQ(seen[3], (Swipes{false, true, true, false, false, false}));
    EXPECT_EQ(seen[4], (Swipes{true, false, false, false, false, true}));
    EXPECT_EQ(seen[5], none) << "released: the pointer is not held";
}

TEST_F(InputTest, SwipeThresholdsAreClampedAndTheDefaultOneIsSwipeThreshold) {
    Input::pointerPosition(); // first use
    Frame({Pointer(Kind::PointerDown, {270, 480})});
    Frame({Pointer(Kind::PointerMove, {270, 499.2f})}); // up by 0.02 of the height
    EXPECT_TRUE(Input::UpSwipe());
    EXPECT_TRUE(Input::Swipe({0, 1, 0}, -5)) << "a negative threshold counts as 0";
    // With the threshold at 0, a movement of 0 along the axis is still no swipe, so the comparison
    // is strict.
    EXPECT_FALSE(Input::Swipe({0, 0, 1}, -5)) << "z weighs nothing";
    // The movement is weighed by the axis before it is compared: 0.02 * 40 = 0.8, which passes 0.5
    // but not 1.
    EXPECT_FALSE(Input::Swipe({0, 40, 0}, 2)) << "a threshold above 1 counts as 1";
    EXPECT_TRUE(Input::Swipe({0, 40, 0}, 0.5f)) << "the axis scales the movement";

    // Shared static state: the movement of 0.02 no longer reaches the default of 0.05, while an
    // explicit argument still takes its place.
    Input::swipeThreshold = 0.05f;
    EXPECT_FALSE(Input::UpSwipe());
    EXPECT_TRUE(Input::UpSwipe(0.01f));
    // Put back for the tests that run later in the same process.
    Input::swipeThreshold = Input::SWIPE_THRESHOLD;
}

TEST_F(InputTest, KeysAndTheScreenAreTheEnginesAndTheyAreLive) {
    // Differs from the default size, so the conversions must use the current one: 540 / 1080 = 0.5
    // and 480 / 1920 = 0.25.
    engine::InputSystem::Current().SetScreenSize(1080, 1920);
    EXPECT_EQ(Input::ScreenPointToViewport({540, 480}), Vector2(0.5f, 0.25f));
    EXPECT_EQ(Input::ViewportPointToScreen({0.5f, 0.25f}), Vector2(540, 480));

    Frame({InputEvent::Key(Kind::KeyDown, engine::KeyCode::Space),
           Pointer(Kind::PointerDown, {10, 10})});
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(engine::KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(engine::KeyCode::Space));
    EXPECT_TRUE(Input::PointerPressed());
    // Down and up hold for the one frame of the change, while the held state lasts until release,
    // so the pointer still counts as pressing here.
    Frame({InputEvent::Key(Kind::KeyUp, engine::KeyCode::Space)});
    EXPECT_TRUE(Input::GetKeyUp(engine::KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(engine::KeyCode::Space));
    EXPECT_FALSE(Input::PointerPressed());
    EXPECT_TRUE(Input::PointerPressing());
    Frame({Pointer(Kind::PointerUp, {10, 10})});
    EXPECT_TRUE(Input::PointerUp());
}

// Plain TEST, because the fixture would keep a world alive throughout; here the world ends with
// the inner block.
TEST(InputWithoutRun, ReadsIdleAndCreatesNothingEvenAfterARunMovedThePointer) {
    {
        engine::test::World world;
        Input::pointerPosition();
        engine::InputSystem::Current().Push(InputEvent::Pointer(Kind::PointerDown, 0, {270, 480}));
        world.Step(2);
        ASSERT_EQ(Input::pointerPosition(), Vector2(0.5f, 0.5f));
    }
    // The run ended with the pointer held at (0.5, 0.5), so idle values here show that nothing is
    // carried over from a finished world.
    EXPECT_EQ(Input::pointerPosition(), Vector2(0, 0));
    EXPECT_EQ(Input::pointerScreenPosition(), Vector2(0, 0));
    EXPECT_FALSE(Input::pointerPressedLastFrame());
    EXPECT_FALSE(Input::PointerPressing());
    EXPECT_FALSE(Input::HorizontalSwipe());
    EXPECT_FALSE(Input::GetKey(engine::KeyCode::Space));
    EXPECT_EQ(engine::Runtime::CurrentOrNull(), nullptr);
}

} // namespace
