#pragma once
// What a tween does at the end of a cycle. The numbers are stored in data assets.
#include <cstdint>

namespace korvane::Tweening {

enum class LoopType : std::int32_t { None = 0, PingPong = 1, Repeat = 2 };

} // namespace korvane::Tweening
