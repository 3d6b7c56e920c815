/*
 * Checks a rectangle stored as a corner and a size. Its minimum edges belong to it and its maximum
 * edges do not, so rectangles laid side by side share no point and do not overlap.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Rect, EdgesCentreAndSizeFollowFromCornerAndSize) {
    Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.xMin(), 1);
    EXPECT_EQ(r.xMax(), 5);
    EXPECT_EQ(r.yMin(), 2);
    EXPECT_EQ(r.yMax(), 8);
    EXPECT_EQ(r.center(), Vector2(3, 5));
    EXPECT_EQ(r.size(), Vector2(4, 6));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
    EXPECT_EQ(Rect(Vector2(1, 2), Vector2(4, 6)), r);
}

TEST(Rect, ContainsIsHalfOpenSoTilesNeverShareAPoint) {
    Rect left(0, 0, 10, 10), right(10, 0, 10, 10);
    struct Case {
        Vector2 point;
        bool inLeft, inRight;
    };
    // (10, 5) lies on the common edge and belongs to the right tile alone; (5, 10) is on the
    // maximum y edge and belongs to neither.
    for (Case c : {Case{{5, 5}, true, false}, Case{{0, 0}, true, false}, Case{{10, 5}, false, true},
                   Case{{5, 10}, false, false}, Case{{-0.01f, 5}, false, false},
                   Case{{19.99f, 9.99f}, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(left.Contains(c.point), c.inLeft);
        EXPECT_EQ(right.Contains(c.point), c.inRight);
    }
    // A negative width is not turned round: no x is both at least 0 and below -5.
    EXPECT_FALSE(Rect(0, 0, -5, 5).Contains({-1, 1}));
}

TEST(Rect, OverlapsNeedsSharedInteriorNotATouchingEdge) {
    Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Overlaps(Rect(9, 9, 5, 5)));
    EXPECT_TRUE(r.Overlaps(Rect(2, 2, 1, 1)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));
    // This one spans y -5..0 and meets r just along y = 0.
    EXPECT_FALSE(r.Overlaps(Rect(0, -5, 10, 5)));
}

} // namespace
} // namespace engine
