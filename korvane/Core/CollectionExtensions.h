#pragma once
// Random picks, shifts and shuffles on random-access collections (vectors, arrays, spans).
#include "korvane/Core/RandomSource.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <ranges>
#include <utility>

namespace korvane::Core::CollectionExt {

template <class Range>
concept Indexable = std::ranges::random_access_range<Range> && std::ranges::sized_range<Range>;

// A pointer to a uniformly chosen element; nullptr for an empty collection. The collection must
// outlive the pointer, so a temporary one is only accepted when it is a view (a span).
template <Indexable Range>
requires std::ranges::borrowed_range<Range>
auto GetRandom(Range&& items, RandomSource& random = SharedRandom())
    -> decltype(std::addressof(*std::ranges::begin(items))) {
    const auto count = std::ranges::size(items);
    if (count == 0) return nullptr;
    const auto index = NextInt(random, int(count));
    return std::addressof(std::ranges::begin(items)[index]);
}

// Element i moves to i - by; the last `by` places are reset to a default value (all of them when
// by is at least the size).
template <Indexable Range> void ShiftLeft(Range&& items, std::size_t by) {
    if (by == 0) return; // moving every element onto itself would empty moved-from strings
    const auto first = std::ranges::begin(items);
    const auto size = std::size_t(std::ranges::size(items));
    const auto kept = std::ptrdiff_t(by < size ? size - by : 0);
    const auto end = first + std::ptrdiff_t(size);
    std::move(end - kept, end, first);
    std::fill(first + kept, end, std::ranges::range_value_t<Range>{});
}

// Element i moves to i + by; the first `by` places are reset to a default value.
template <Indexable Range> void ShiftRight(Range&& items, std::size_t by) {
    if (by == 0) return;
    const auto first = std::ranges::begin(items);
    const auto size = std::size_t(std::ranges::size(items));
    const auto kept = std::ptrdiff_t(by < size ? size - by : 0);
    const auto end = first + std::ptrdiff_t(size);
    std::move_backward(first, first + kept, end);
    std::fill(first, end - kept, std::ranges::range_value_t<Range>{});
}

// Fisher-Yates from the last element down, so one seeded source always gives the same order.
template <Indexable Range> void Shuffle(Range&& items, RandomSource& random = SharedRandom()) {
    const auto first = std::ranges::begin(items);
    for (auto n = std::size_t(std::ranges::size(items)); n >= 2; --n) {
        std::ranges::iter_swap(first + std::ptrdiff_t(n - 1),
                               first + std::ptrdiff_t(NextInt(random, int(n))));
    }
}

} // namespace korvane::Core::CollectionExt
