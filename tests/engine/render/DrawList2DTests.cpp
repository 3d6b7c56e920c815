/*
 * Checks the 2D draw list by itself and as the overlay that a render system refills each frame.
 * Clip changes sit in the same sequence as the rectangles and texts, so their order against the
 * drawing commands matters. The frame test counts through a null back end what is handed over
 * after two steps.
 */
#include "engine/core/Exception.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST(DrawList2DTest, KeepsCommandsInOrderWithTheirTextsAndNestedClipsIntersect) {
    DrawList2D list;
    list.PushClip({0, 0, 100, 100});
    list.AddRect({10, 10, 20, 20}, Color{1, 0, 0, 1});
    list.PushClip({50, 50, 100, 100});
    list.AddText({0, 0, 50, 20}, "Play", 36, Color{0, 0, 0, 1}, TextAnchor::MiddleCenter);
    list.AddText({0, 0, 50, 20}, "Quit", 36, Color{0, 0, 0, 1});
    list.PopClip();
    list.PopClip();

    auto commands = list.commands();
    // Two pushes, two pops, one rectangle and two texts: a pop is recorded as a command as well.
    ASSERT_EQ(commands.size(), 7u);
    EXPECT_EQ(commands[1].kind, DrawList2D::Kind::Rect);
    // 0 to 100 and 50 to 150 overlap from 50 to 100, hence 50 wide and high.
    EXPECT_EQ(commands[2].rect, (Rect{50, 50, 50, 50}));
    EXPECT_EQ(list.TextOf(commands[3]), "Play");
    EXPECT_EQ(commands[3].anchor, TextAnchor::MiddleCenter);
    EXPECT_EQ(list.TextOf(commands[4]), "Quit");
    EXPECT_EQ(commands[5].rect, (Rect{0, 0, 100, 100})); // back to the outer clip
    EXPECT_THROW(list.PopClip(), InvalidOperationException);

    list.Clear();
    EXPECT_TRUE(list.empty());
}

TEST_F(WorldTest, TheOverlayIsFilledAfterTheCameraPassesAndHandedToTheBackEndEachFrame) {
    auto backend = std::make_unique<NullRenderBackend>();
    // Taken before the move, since the pointer is empty afterwards.
    NullRenderBackend& counts = *backend;
    RenderSystem& render = RenderSystem::Current();
    render.SetBackend(std::move(backend));
    int frames = 0;
    auto drawing = render.drawingOverlay.Connect([&](DrawList2D& list) {
        ++frames;
        list.AddRect({0, 0, 10, 10}, Color{1, 1, 1, 1});
    });
    world.Step(2);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(counts.stats().overlayCommands, 1); // emptied between frames
    EXPECT_EQ(render.overlay().commands().size(), 1u);
}

} // namespace
} // namespace engine::test
