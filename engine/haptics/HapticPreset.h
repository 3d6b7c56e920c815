#pragma once
// The vibration patterns the game plays.
#include <string_view>

namespace engine {

enum class HapticPreset { LightImpact = 0, SoftImpact = 1, Success = 2, Failure = 3 };

std::string_view HapticPresetName(HapticPreset preset);

} // namespace engine
