/*
 * Checks an axis-aligned box that is built from its centre and full size but stores half the size
 * as extents: its corners, its growth to take in points and boxes, and its tests for containment
 * and overlap, in which touching counts.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Bounds, IsBuiltFromCentreAndSize) {
    Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_EQ(b.size(), Vector3(2, 4, 6));
    EXPECT_EQ(b.min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 4, 6));
}

TEST(Bounds, EncapsulateGrowsOnlyAsFarAsNeeded) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    b.Encapsulate(Vector3(0.5f, 0, 0));
    EXPECT_EQ(b, Bounds({0, 0, 0}, {2, 2, 2}));
    b.Encapsulate(Vector3(3, -2, 0));
    EXPECT_EQ(b.min(), Vector3(-1, -2, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    // This box spans z 4..6 and lies within the old x and y ranges, so just the upper z face
    // moves.
    b.Encapsulate(Bounds({0, 0, 5}, {1, 1, 2}));
    EXPECT_EQ(b.min(), Vector3(-1, -2, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 6));
}

TEST(Bounds, ContainsAndIntersectsIncludeTheFaces) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_TRUE(b.Contains({0, -1, 0.5f}));
    EXPECT_FALSE(b.Contains({0, 1.01f, 0}));
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_TRUE(b.Intersects(Bounds({0, 0, 0}, {0.5f, 0.5f, 0.5f})));
    EXPECT_FALSE(b.Intersects(Bounds({2.5f, 0, 0}, {2, 2, 2})));
    // Overlap on x and y is not enough: this box spans z -4..-2, apart from -1..1.
    EXPECT_FALSE(b.Intersects(Bounds({0, 0, -3}, {10, 10, 2})));
}

} // namespace
} // namespace engine
