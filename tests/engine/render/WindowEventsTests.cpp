/*
 * Feeds window events to WindowEvents by hand and checks what comes out as application signals,
 * screen size and a quit. The order of calls matters, because a repeated Hidden or Shown must be
 * swallowed by the paused state that the earlier call left behind.
 */
#include "engine/input/Screen.h"
#include "engine/loop/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/WindowEvents.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST_F(WorldTest, WindowEventsBecomeFocusPauseScreenAndQuit) {
    std::vector<std::string> heard;
    Connection focus = Application::focusChanged().Connect(
        [&](bool on) { heard.push_back(on ? "focus" : "blur"); });
    Connection pause = Application::pauseChanged().Connect(
        [&](bool on) { heard.push_back(on ? "pause" : "resume"); });
    WindowEvents events;

    events.Focus(false);
    events.Hidden();
    events.Hidden(); // minimised and sent to the background: one pause
    EXPECT_TRUE(events.IsPaused());
    events.Resized(0, 0);
    events.Shown();
    events.Shown();
    events.Focus(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_EQ(Screen::width(), 540) << "a minimised window's 0 x 0 is not a screen size";

    events.Resized(720, 1280);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);

    events.CloseRequested();
    // Five frames are allowed but none may start, so the quit request has to be checked before the
    // first frame is counted.
    world.runtime().loop().RunFrames(5);
    EXPECT_EQ(Time::frameCount(), 0) << "the close was asked for before any frame";
}

} // namespace
} // namespace engine::test
