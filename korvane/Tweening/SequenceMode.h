#pragma once
// Whether a sequence runs its tweens one after another or all together. Stored in data assets.
#include <cstdint>

namespace korvane::Tweening {

enum class SequenceMode : std::int32_t { Sequential = 0, Parallel = 1 };

inline constexpr SequenceMode SEQUENCE_MODE = SequenceMode::Sequential;

} // namespace korvane::Tweening
