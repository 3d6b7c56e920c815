/*
 * Checks random picks, shifts and shuffles on small collections whose results can be listed or
 * counted. The random sources have fixed seeds, so those runs repeat exactly; the shuffle of a
 * single element uses the overload without a source.
 */
#include "korvane/Core/CollectionExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ranges>
#include <string>
#include <vector>

namespace {

using namespace korvane::Core;

TEST(CollectionExtTest, GetRandomPicksAnElementOrNothing) {
    RandomSource random(3);
    std::vector<int> empty;
    EXPECT_EQ(CollectionExt::GetRandom(empty, random), nullptr);

    const std::array<int, 3> items{10, 20, 30};
    std::array<int, 3> seen{};
    for (int n = 0; n < 200; ++n) {
        const int* pick = CollectionExt::GetRandom(items, random);
        ASSERT_NE(pick, nullptr);
        // The pick points into the array itself, so its distance from the start is the index: 20
        // counts towards seen[1].
        ++seen[std::size_t(pick - items.data())];
    }
    EXPECT_TRUE(std::ranges::all_of(seen, [](int count) { return count > 0; }));
}

TEST(CollectionExtTest, ShiftsMoveElementsAndClearTheVacatedPlaces) {
    struct Case {
        std::size_t by;
        std::vector<std::string> left, right;
    };
    // Shifting by the size or more, 4 or 9 here, clears the whole collection instead of wrapping
    // round.
    for (const Case& c : {
             Case{0, {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
             Case{1, {"b", "c", "d", ""}, {"", "a", "b", "c"}},
             Case{3, {"d", "", "", ""}, {"", "", "", "a"}},
             Case{4, {"", "", "", ""}, {"", "", "", ""}},
             Case{9, {"", "", "", ""}, {"", "", "", ""}},
         }) {
        std::vector<std::string> left{"a", "b", "c", "d"}, right = left;
        CollectionExt::ShiftLeft(left, c.by);
        CollectionExt::ShiftRight(right, c.by);
        EXPECT_EQ(left, c.left) << "by " << c.by;
        EXPECT_EQ(right, c.right) << "by " << c.by;
    }
}

TEST(CollectionExtTest, ShuffleIsAPermutationRepeatableFromTheSeed) {
    std::vector<int> first(20), second(20);
    for (int i = 0; i < 20; ++i) first[std::size_t(i)] = second[std::size_t(i)] = i;
    RandomSource a(42), b(42);
    CollectionExt::Shuffle(first, a);
    CollectionExt::Shuffle(second, b);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(std::ranges::is_permutation(first, std::views::iota(0, 20)));
    // Holds for seed 42. The permutation check alone would also pass for a shuffle that moved
    // nothing.
    EXPECT_FALSE(std::ranges::is_sorted(first));

    std::vector<int> one{5};
    CollectionExt::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
}

} // namespace
