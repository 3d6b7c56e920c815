#include "engine/input/InputSystem.h"
#include "korvane/Components/PageGroupScroller.h"
#include "tests/korvane/Components/PagedGridFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;
using korvane::Components::PageGroupScroller;

TEST(PageSnappingTest, SnapsToTheNearerPageOriginAndSettlesOnAPageThatExists) {
    struct Case {
        float x, pagesOffset;
        int pageCount;
        float snapped;
        int pageIndex;
        float settled; // after snapping the snapped origin again
    };
    for (const Case& c : {
             Case{-240, 100, 3, -200, 2, -200}, // remainder 40 is nearer to 0
             Case{-160, 100, 3, -200, 2, -200}, // remainder 60 is nearer to the next page
             Case{-150, 100, 3, -200, 2, -200}, // a half page goes on
             Case{-140, 100, 3, -100, 1, -100},
             Case{-200, 100, 3, -200, 2, -200},
             Case{0, 100, 3, 0, 0, 0},
             Case{40, 100, 3, 0, 0, 0},
             // Past either end the first origin lies beyond the row; the next frame brings it back.
             Case{-290, 100, 3, -300, 2, -200},
             Case{60, 100, 3, 100, 1, 0},
             Case{-2000, 100, 3, -200, 2, -200},
             Case{-60, 100, 1, -100, 0, 0}, // one page: always home
             Case{-60, 100, 0, -100, 0, 0}, // no page counts as one
             Case{-60, 0, 3, 0, 0, 0},      // a view of no width has one origin
             // An origin a float cannot hold exactly stays where it is.
             Case{3 * 333.3f, 333.3f, 5, 0, 0, 0},
             Case{-3 * 333.3f, 333.3f, 5, -3 * 333.3f, 3, -3 * 333.3f},
         }) {
        const PageGroupScroller::Snap first =
            PageGroupScroller::SnapToPage(c.x, c.pagesOffset, c.pageCount);
        EXPECT_FLOAT_EQ(first.x, c.snapped) << c.x << " in pages of " << c.pagesOffset;
        EXPECT_EQ(first.pageIndex, c.pageIndex) << c.x << " in pages of " << c.pagesOffset;
        EXPECT_FLOAT_EQ(PageGroupScroller::SnapToPage(first.x, c.pagesOffset, c.pageCount).x,
                        c.settled)
            << c.x << " in pages of " << c.pagesOffset;
    }
}

TEST(PageSnappingTest, ClosestPointPrefersBOnATie) {
    const Vector2 from{0, 0};
    EXPECT_EQ(PageGroupScroller::ClosestPoint(from, {1, 0}, {0, 2}), Vector2(1, 0));
    EXPECT_EQ(PageGroupScroller::ClosestPoint(from, {0, 3}, {2, 0}), Vector2(2, 0));
    EXPECT_EQ(PageGroupScroller::ClosestPoint(from, {0, 1}, {-1, 0}), Vector2(-1, 0));
    EXPECT_FALSE(PageGroupScroller::CloserToA(from, {0, 1}, {-1, 0})) << "a tie is not closer";
    EXPECT_TRUE(PageGroupScroller::CloserToA(from, {0, 0.5f}, {-1, 0}));
}

class PageGroupScrollerTest : public korvane::test::PagedGridTest {
protected:
    // A drag over the view that moves the pointer by `units` of the view.
    void Drag(float units) {
        engine::ui::PointerEventData data;
        data.position = kViewCentre + Vector2(30, 0);
        scroller->OnBeginDrag(data);
        data.position.x += units * kPixelsPerUnit;
        scroller->OnDrag(data);
    }
    void Release() {
        engine::ui::PointerEventData data;
        scroller->OnEndDrag(data);
    }
    void Wheel(Vector2 notches, Vector2 pointer = kViewCentre) {
        auto& input = engine::InputSystem::Current();
        input.Push(engine::InputEvent::Pointer(engine::InputEvent::Kind::PointerMove, 0, pointer));
        input.Push(engine::InputEvent::Scroll(notches));
        world.Step();
    }
    float ContentX() const { return content->anchoredPosition().x; }
};

TEST_F(PageGroupScrollerTest, AReleasedDragGlidesToTheNearerPage) {
    Build({100, 33}); // three items a page
    group->SetContent(Items(9));
    for (const float release : {-240.0f, -160.0f}) {
        Drag(release);
        world.Step();
        EXPECT_FLOAT_EQ(ContentX(), release) << "the content follows the pointer while dragging";
        Release();
        world.Step();
        // One frame of 1/60 s at the default speed 10 covers a sixth of the way.
        EXPECT_NEAR(ContentX(), release + (-200 - release) / 6, 1e-3);
        world.Step(120);
        EXPECT_NEAR(ContentX(), -200, 1e-3) << "released at " << release;
        EXPECT_EQ(scroller->PageIndex(), 2) << "released at " << release;
        Drag(200); // back home for the next case
        Release();
        world.Step(120);
        EXPECT_NEAR(ContentX(), 0, 1e-3);
        EXPECT_EQ(scroller->PageIndex(), 0);
    }
}

TEST_F(PageGroupScrollerTest, TheDistanceBetweenPagesIsTheViewWidthPlusTheOffset) {
    Build({100, 33}, 20);
    group->SetContent(Items(9));
    Drag(-130);
    Release();
    world.Step(120);
    EXPECT_NEAR(ContentX(), -120, 1e-3);
    EXPECT_EQ(scroller->PageIndex(), 1);
}

TEST_F(PageGroupScrollerTest, ASinglePageDoesNotMoveWithADrag) {
    Build({100, 33});
    group->SetContent(Items(3));
    Drag(-240);
    world.Step();
    EXPECT_EQ(ContentX(), 0);
    Release();
    world.Step(30);
    EXPECT_EQ(ContentX(), 0);
    EXPECT_EQ(scroller->PageIndex(), 0);
}

TEST_F(PageGroupScrollerTest, AWheelNotchOverTheViewMovesOnePage) {
    Build({100, 33});
    group->SetContent(Items(9)); // pages at 0, -100, -200
    struct Step {
        Vector2 notches, pointer;
        int page;
    };
    const Vector2 outside = kViewCentre + Vector2(0, 200);
    for (const Step& step : {
             Step{{0, -1}, kViewCentre, 1}, // down: the next page
             Step{{1, 0}, kViewCentre, 2},  // right: the next page
             Step{{0, -1}, kViewCentre, 2}, // no page after the last
             Step{{0, 1}, outside, 2},      // not over the view
             Step{{0, 2}, kViewCentre, 0},  // up two notches: two pages back
             Step{{0, 0.5f}, kViewCentre, 0},
             Step{{-0.5f, 0}, kViewCentre, 0}, // half notches add up, but not past the first
         }) {
        Wheel(step.notches, step.pointer);
        world.Step(120);
        EXPECT_EQ(scroller->PageIndex(), step.page) << step.notches.x << ", " << step.notches.y;
        EXPECT_NEAR(ContentX(), -100.0f * float(step.page), 1e-3);
    }
    Wheel({0, -0.5f});
    Wheel({0, -0.5f});
    world.Step(120);
    EXPECT_EQ(scroller->PageIndex(), 1) << "two half notches make one";
}

TEST_F(PageGroupScrollerTest, TheProgressPointsFollowThePageAndThePageCount) {
    Build({100, 33}, 0, true);
    group->SetContent(Items(7));
    world.Step();
    EXPECT_EQ(PointMarks(), "+--");
    Drag(-110);
    Release();
    world.Step();
    EXPECT_EQ(PointMarks(), "-+-") << "the page the content heads for";
    group->SetContent(Items(4));
    world.Step();
    EXPECT_EQ(PointMarks(), "-+");
}

} // namespace
