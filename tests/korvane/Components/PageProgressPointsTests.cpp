/*
 * Checks the row of progress points: SetPagesState shows one point per page, gives the current
 * page's point the positive sprite and keeps the order of the row when points are reused. SetUp
 * builds the row directly on the canvas, without a page group or scroller. The tests read the
 * result through Points and PointMarks.
 */
#include "korvane/Components/PageProgressPoints.h"
#include "tests/korvane/Components/PagedGridFixture.h"

#include <gtest/gtest.h>

namespace {

class PageProgressPointsTest : public korvane::test::PagedGridTest {
protected:
    void SetUp() override {
        PagedGridTest::SetUp();
        points = &MakePoints(canvas->transform());
    }
};

TEST_F(PageProgressPointsTest, ShowsOnePointPerPageWithTheCurrentOneMarked) {
    struct Case {
        int index, total;
        std::string marks;
    };
    for (const Case& c : {
             Case{1, 3, "-+-"},
             Case{0, 3, "+--"},
             Case{3, 4, "---+"},
             Case{0, 1, "+"},
             Case{0, 0, ""},
             Case{5, 2, "--"}, // an index past the row marks none
             Case{0, -1, ""},
         }) {
        points->SetPagesState(c.index, c.total);
        EXPECT_EQ(PointMarks(), c.marks) << c.index << " of " << c.total;
    }
}

TEST_F(PageProgressPointsTest, TheRowKeepsItsOrderWhenPointsAreReused) {
    points->SetPagesState(0, 3);
    const std::vector<engine::ui::Image*> first = points->Points();
    points->SetPagesState(0, 3);
    EXPECT_EQ(points->Points(), first) << "the same state rebuilds nothing";

    // The mark moves from the last point to the first and then to the middle, so a reused point
    // that ends up out of place shows.
    for (const int index : {2, 0, 1}) {
        points->SetPagesState(index, 3);
        const std::vector<engine::ui::Image*> shown = points->Points();
        ASSERT_EQ(shown.size(), 3u);
        // The row is drawn (and laid out) in sibling order, so the marked point must be the
        // index-th shown sibling, whichever clone the pool handed out for it.
        int shownSibling = 0;
        const engine::Transform& row = *points->_parent;
        for (int i = 0; i < row.childCount(); ++i) {
            engine::GameObject& child = row.GetChild(i).gameObject();
            // Hidden clones stay in the row, so the position among shown points is counted apart
            // from the child index.
            if (!child.activeSelf()) continue;
            EXPECT_EQ(&child, &shown[std::size_t(shownSibling)]->gameObject()) << "sibling " << i;
            ++shownSibling;
        }
        EXPECT_EQ(PointMarks()[std::size_t(index)], '+');
    }
}

} // namespace
