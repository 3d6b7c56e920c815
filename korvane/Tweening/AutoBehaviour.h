#pragma once
// What a tween runner does on its own when enabled, disabled or asked to run; flags, run in the
// order stop, reset, play.
#include <cstdint>

namespace korvane::Tweening {

enum class AutoBehaviour : std::int32_t { None = 0, Stop = 1, Reset = 2, Play = 4 };

constexpr AutoBehaviour operator|(AutoBehaviour a, AutoBehaviour b) {
    return AutoBehaviour(std::int32_t(a) | std::int32_t(b));
}
constexpr bool HasBehaviour(AutoBehaviour set, AutoBehaviour flag) {
    return (std::int32_t(set) & std::int32_t(flag)) != 0;
}

} // namespace korvane::Tweening
