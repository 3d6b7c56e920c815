#pragma once
// Money, prices and levels grow by designer-set amounts for as long as a player keeps buying: a
// sum past the int32 range stays at its limit instead of wrapping to a negative balance.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

inline std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace game
