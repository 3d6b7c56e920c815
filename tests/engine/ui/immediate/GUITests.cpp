/*
 * Checks that immediate-mode controls draw at their rectangles and that a button reports its click
 * on the frame of the release. A component runs a replaceable drawing function in its OnGUI, so
 * each test can choose what is drawn. Input events are pushed to the input system, the world is
 * stepped, and the results are read from the overlay's draw commands or from the recorded click
 * frames. Calls made outside the GUI stage must throw.
 */
#include "engine/core/Exception.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/loop/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/immediate/GUI.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

using Kind = InputEvent::Kind;
using Command = DrawList2D::Command;

// Runs the given drawing in its OnGUI.
class Overlay : public Component {
public:
    std::function<void()> onGUI;
    void OnGUI() override {
        if (onGUI) onGUI();
    }
};

class GUITest : public test::WorldTest {
protected:
    // Spans x 50 to 850 and y 160 to 260, measured down from the top of the screen; the points
    // used in the click cases are chosen around these edges.
    const Rect button{50, 160, 800, 100};
    Overlay& overlay = world.Create<Overlay>("Overlay");
    std::vector<int> clickFrames;

    void SetUp() override {
        overlay.onGUI = [this] {
            if (GUI::Button(button, "Load next")) clickFrames.push_back(Time::frameCount());
        };
    }
    // A pointer position given from the top left, as GUI rects are.
    static InputEvent Pointer(Kind kind, Vector2 fromTop) {
        // Input events count y upward from the bottom and GUI rectangles count it downward from
        // the top, so y is flipped: 200 from the top becomes height − 200.
        return InputEvent::Pointer(kind, 0, {fromTop.x, float(Screen::height()) - fromTop.y});
    }
    // All the given events are queued before the single step, so they belong to the same frame.
    void Frame(std::initializer_list<InputEvent> events) {
        for (const InputEvent& event : events) InputSystem::Current().Push(event);
        world.Step();
    }
    std::span<const Command> Drawn() { return RenderSystem::Current().overlay().commands(); }
};

TEST_F(GUITest, LabelsAndButtonsDrawAtTheirRectsWithTheStyle) {
    // These are copies, so the larger font must not leak into the shared defaults; the last check
    // confirms it.
    GUIStyle labelStyle = GUIStyle::label(), buttonStyle = GUIStyle::button();
    labelStyle.fontSize = buttonStyle.fontSize = 36;
    overlay.onGUI = [&] {
        GUI::Button({50, 160, 800, 100}, "Reload", buttonStyle);
        GUI::Label({50, 270, 800, 100}, "Loaded level scene: Level1", labelStyle);
    };
    world.Step();
    const auto commands = Drawn();
    ASSERT_EQ(commands.size(), 3u) << "the button's face and text, then the label's text";
    EXPECT_EQ(commands[0].kind, DrawList2D::Kind::Rect);
    EXPECT_EQ(commands[0].rect, (Rect{50, 160, 800, 100}));
    EXPECT_EQ(commands[0].color, GUIStyle::button().normal.background);
    EXPECT_EQ(commands[1].kind, DrawList2D::Kind::Text);
    EXPECT_EQ(commands[1].rect, (Rect{50, 160, 800, 100}));
    EXPECT_EQ(commands[1].fontSize, 36);
    EXPECT_EQ(commands[1].anchor, TextAnchor::MiddleCenter);
    EXPECT_EQ(RenderSystem::Current().overlay().TextOf(commands[1]), "Reload");
    EXPECT_EQ(commands[2].rect, (Rect{50, 270, 800, 100}));
    EXPECT_EQ(commands[2].fontSize, 36);
    EXPECT_EQ(commands[2].anchor, TextAnchor::UpperLeft);
    EXPECT_EQ(RenderSystem::Current().overlay().TextOf(commands[2]), "Loaded level scene: Level1");
    EXPECT_EQ(GUIStyle::label().fontSize, 14) << "the defaults are copied, not changed";
}

TEST_F(GUITest, AButtonClicksOnTheFrameThePointerIsReleasedOverItAfterAPressOverIt) {
    const Vector2 inside{100, 200}, alsoInside{840, 250}, outside{100, 300};
    struct Case {
        const char* name;
        std::vector<std::vector<InputEvent>> frames; // one list per frame
        std::vector<int> expectedClickFrames;
    };
    // Frames count from 1 within each case, so a release in the third list expects {3}. A press
    // stays armed while the pointer is away, which is why coming back still clicks, whereas a
    // cancel drops it. Pointer 5 does not work the button.
    const Case cases[] = {
        {"press and release inside",
         {{Pointer(Kind::PointerDown, inside)}, {}, {Pointer(Kind::PointerUp, alsoInside)}, {}},
         {3}},
        {"a tap within one frame",
         {{Pointer(Kind::PointerDown, inside), Pointer(Kind::PointerUp, inside)}, {}},
         {1}},
        {"pressed outside",
         {{Pointer(Kind::PointerDown, outside)},
          {Pointer(Kind::PointerMove, inside)},
          {Pointer(Kind::PointerUp, inside)}},
         {}},
        {"released outside",
         {{Pointer(Kind::PointerDown, inside)}, {Pointer(Kind::PointerUp, outside)}, {}},
         {}},
        {"left and came back",
         {{Pointer(Kind::PointerDown, inside)},
          {Pointer(Kind::PointerMove, outside)},
          {Pointer(Kind::PointerUp, inside)}},
         {3}},
        {"cancelled",
         {{Pointer(Kind::PointerDown, inside)}, {Pointer(Kind::PointerCancel, inside)}, {}},
         {}},
        {"another finger",
         {{InputEvent::Pointer(Kind::PointerDown, 5, {100, float(Screen::height()) - 200})},
          {InputEvent::Pointer(Kind::PointerUp, 5, {100, float(Screen::height()) - 200})}},
         {}},
    };
    // The cases run in one world with one button, so each ends with its pointer released or
    // cancelled. Subtracting the starting frame makes the recorded numbers independent of earlier
    // cases.
    for (const Case& c : cases) {
        clickFrames.clear();
        const int start = Time::frameCount();
        for (const auto& events : c.frames) {
            for (const InputEvent& event : events) InputSystem::Current().Push(event);
            world.Step();
        }
        std::vector<int> relative;
        for (int frame : clickFrames) relative.push_back(frame - start);
        EXPECT_EQ(relative, c.expectedClickFrames) << c.name;
    }
}

// The first draw command is the button's face. It is already back to normal in the frame of the
// release, not one later.
TEST_F(GUITest, AHeldButtonShowsItsActiveFace) {
    Frame({Pointer(Kind::PointerDown, {100, 200})});
    EXPECT_EQ(Drawn()[0].color, GUIStyle::button().active.background);
    Frame({Pointer(Kind::PointerUp, {100, 200})});
    EXPECT_EQ(Drawn()[0].color, GUIStyle::button().normal.background);
}

// Draws a label from Update, outside the GUI stage. It catches the exception itself, so the step
// can finish, and records whether the message matched word for word.
class DrawsInUpdate : public Component {
public:
    bool threw = false;
    void Update() override {
        try {
            GUI::Label({0, 0, 10, 10}, "too early");
        } catch (const InvalidOperationException& e) {
            threw = std::string(e.what()) == "You can only call GUI functions from inside OnGUI.";
        }
    }
};

TEST_F(GUITest, DrawingOutsideTheGUIStageIsRefused) {
    auto& early = world.Create<DrawsInUpdate>("Early");
    world.Step();
    EXPECT_TRUE(early.threw);
}

} // namespace
} // namespace engine
