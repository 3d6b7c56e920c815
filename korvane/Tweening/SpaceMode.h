#pragma once
// Whether a module reads and writes world or parent-relative (local) values.
#include <cstdint>

namespace korvane::Tweening {

enum class SpaceMode : std::int32_t { World = 0, Local = 1 };

} // namespace korvane::Tweening
