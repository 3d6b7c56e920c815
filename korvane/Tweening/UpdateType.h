#pragma once
// The moment of the frame loop at which a tween is stepped. The numbers are stored in data.
#include <cstdint>

namespace korvane::Tweening {

enum class UpdateType : std::int32_t { Frame = 0, FixedStep = 1, LateFrame = 2, Segmented = 3 };

// "Frame", "FixedStep", ... as log lines name the engines.
const char* UpdateTypeName(UpdateType type);

} // namespace korvane::Tweening
