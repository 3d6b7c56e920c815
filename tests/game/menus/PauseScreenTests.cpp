/*
 * Plays the back button, touches and direct calls against a pause screen and a popup menu that
 * share one world. Input is pushed into the input system and takes effect when the world steps, so
 * the checks follow a step. What counts as paused is read from three sides: the screen's own
 * state, its panel, and the game time that passes over ten frames. The popup stays closed unless a
 * test opens it, and then competes with the pause screen for Escape.
 */
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "game/menus/PauseScreen.h"
#include "korvane/Components/Menu.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::InputEvent;
using korvane::Components::Menu;

class PauseScreenTest : public engine::test::WorldTest {
protected:
    // The menu is made first, so by creation order alone it would close on Escape before the
    // pause screen looks at it.
    void SetUp() override {
        popup = &world.Create<Menu>("Popup");
        // Inactive while it is put together, as a scene file's objects are until they load.
        engine::GameObject& screen = world.Create("Pause");
        screen.SetActive(false);
        pause = &screen.AddComponent<game::PauseScreen>();
        panel = &world.Create("Panel", screen.transform());
        pause->_panel = panel;
        screen.SetActive(true);
        // Starts closed, so that Escape reaches the pause screen unless a test opens the popup
        // itself.
        popup->gameObject().SetActive(false);
        world.Step();
    }

    // One press of the back button: down in this frame, up in the next.
    void PressEscape() {
        auto& input = engine::InputSystem::Current();
        input.Push(InputEvent::Key(InputEvent::Kind::KeyDown, engine::KeyCode::Escape));
        world.Step();
        input.Push(InputEvent::Key(InputEvent::Kind::KeyUp, engine::KeyCode::Escape));
        world.Step();
    }

    // Game time that passes over ten frames.
    double GameTimeOverTenFrames() {
        // Measured as a difference, because the clock has already advanced during SetUp() and any
        // earlier steps.
        const double before = engine::Time::timeAsDouble();
        world.Step(10);
        return engine::Time::timeAsDouble() - before;
    }

    Menu* popup = nullptr;
    game::PauseScreen* pause = nullptr;
    engine::GameObject* panel = nullptr;
};

TEST_F(PauseScreenTest, EscapeStopsTheGameTimeAndEscapeAgainGoesOnAtTheEarlierScale) {
    EXPECT_FALSE(panel->activeSelf()) << "hidden until paused";
    // A scale other than 1 is needed here: a resume that simply set 1 would pass unnoticed if the
    // game had been running at 1.
    engine::Time::SetTimeScale(0.5f);
    world.Step();

    PressEscape();
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_TRUE(panel->activeSelf());
    // Compared exactly and not within a tolerance: at scale 0 the clock must not move at all, so
    // both readings are the same number.
    EXPECT_EQ(GameTimeOverTenFrames(), 0);

    PressEscape();
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    // Ten frames at half speed amount to five frames of game time.
    EXPECT_NEAR(GameTimeOverTenFrames(), 10 * 0.5 * engine::test::World::kFrameTime, 1e-9);
}

TEST_F(PauseScreenTest, AnOpenScreenThatEscapeClosesIsClosedInsteadOfPausing) {
    popup->Open();
    world.Step();

    PressEscape();
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(pause->IsPaused());

    // The first press was used up by closing the popup; the second finds it closed and pauses. One
    // press must not do both.
    PressEscape();
    EXPECT_TRUE(pause->IsPaused()) << "nothing left to close";
}

TEST_F(PauseScreenTest, AScreenEscapeDoesNotCloseDoesNotKeepTheGameFromPausing) {
    // With this off, the popup stays open through the press, so an open menu alone must not be
    // taken as a reason to skip the pause.
    popup->_closeOnEscape = false;
    popup->Open();
    world.Step();

    PressEscape();
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(pause->IsPaused());
}

TEST_F(PauseScreenTest, PausingLetsGoOfTheFingersAndResumeContinues) {
    auto& input = engine::InputSystem::Current();
    input.Push(InputEvent::Pointer(InputEvent::Kind::PointerDown, 0, {100, 100}));
    world.Step();
    ASSERT_EQ(input.touches().size(), 1u);

    // Called directly, so no key event takes part and the cancelled touch can only be the result
    // of pausing.
    pause->Pause();
    world.Step();
    // The finger is never lifted, and the touch has to stay in the list for this frame so that
    // whoever follows it can see the Canceled phase.
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, engine::TouchPhase::Canceled)
        << "a drag under way must not steer under the panel";

    pause->Resume();
    world.Step();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_GT(GameTimeOverTenFrames(), 0);
}

TEST_F(PauseScreenTest, TheGameTimeGoesOnWhenThePauseScreenGoesAway) {
    PressEscape();
    ASSERT_TRUE(pause->IsPaused());
    // Goes away while still paused, without Resume(). The scale was 1 before the press, so 1 is
    // what has to come back; otherwise the game would stay frozen with no screen left to resume
    // it.
    pause->gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

} // namespace
