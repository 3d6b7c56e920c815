// The whole steering chain on a real canvas: the player's drag reaches the touchpad through the
// event system, the input manager delivers it once, and the hole moves sideways by it.
#include "engine/input/InputSystem.h"
#include "engine/ui/canvas/EventSystem.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "game/hole/Hole.h"
#include "game/hole/InputManager.h"
#include "game/hole/Touchpad.h"
#include "korvane/MVVM/TypedEvents.h"
#include "tests/engine/ui/canvas/CanvasFixture.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using engine::InputEvent;

// Runs a drag through all its stages: a pointer event is pushed to the input system, the event
// system hands it to the touchpad, the input manager reads the pad, and the hole moves. Each
// pointer event gets a frame of its own through Pointer, so the hole's x can be checked after
// every stage.
class DragSteeringTest : public engine::test::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        world.Create<engine::ui::EventSystem>("EventSystem");
        engine::GameObject& surface = world.Create("Touchpad", canvas->transform());
        auto& rect = engine::ui::RectTransform::Of(surface);
        // Anchors at opposite corners and no extra size stretch the pad over its whole parent, so
        // the pointer positions used below fall on it.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        surface.AddComponent<engine::ui::Image>();
        touchpad = &surface.AddComponent<Touchpad>();
        touchpad->_onLevelStarted = korvane::MVVM::Event<>(&levelStarted);
        levelStarted.Invoked().Add([this] { ++starts; });
        world.Create<InputManager>("Input").touchpad = engine::Ref<Touchpad>(touchpad);
        hole = &world.Create<Hole>("Hole");
        hole->ReturnRestrictions();
    }
    void Pointer(InputEvent::Kind kind, engine::Vector2 position) {
        engine::InputSystem::Current().Push(InputEvent::Pointer(kind, 0, position));
        world.Step(1);
    }
    float X() const { return hole->transform().localPosition().x; }

    korvane::MVVM::VoidEvent levelStarted;
    int starts = 0;
    Touchpad* touchpad = nullptr;
    Hole* hole = nullptr;
};

TEST_F(DragSteeringTest, ADragOnTheScreenMovesTheHoleSidewaysOnceAndStartsTheLevel) {
    Pointer(InputEvent::Kind::PointerDown, {270, 300});
    EXPECT_EQ(starts, 0);
    Pointer(InputEvent::Kind::PointerMove, {290, 300}); // past the drag threshold: 20 px
    EXPECT_EQ(starts, 1) << "the first drag starts the level";
    // The pointer went from 270 to 290, so the step is 20 * 0.0061 * 20 = 2.44.
    const float step = 20 * 0.0061f * 20;
    EXPECT_FLOAT_EQ(X(), step);
    // A drag that was delivered again in later frames would push the hole on by another 2.44 each
    // time.
    world.Step(2);
    EXPECT_FLOAT_EQ(X(), step) << "frames without movement leave the hole where it is";
    // Only the sideways part counts: 10 pixels back take off 1.22, and the 40 pixels upwards
    // change nothing.
    Pointer(InputEvent::Kind::PointerMove, {280, 340});
    EXPECT_FLOAT_EQ(X(), step - 10 * 0.0061f * 20);
    Pointer(InputEvent::Kind::PointerUp, {280, 340});
    EXPECT_EQ(starts, 1);
    // The pad holds no leftover movement after the release.
    EXPECT_EQ(touchpad->_horizontalValue, 0);
}

} // namespace
} // namespace game::test
