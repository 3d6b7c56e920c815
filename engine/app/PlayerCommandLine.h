#pragma once
// The game's flags (`battery-hole --help` lists them).
#include "engine/app/Player.h"

#include <optional>
#include <ostream>

namespace engine {

class PlayerExtension;

// The longest run --frames asks for, and the longest frame --fixed-dt gives (seconds).
inline constexpr int kMostFrames = 1'000'000'000;
inline constexpr double kLongestFixedFrame = 1.0;

// Parses the command line into `options`, which holds the defaults on entry. Returns nullopt when
// the game should start, else the exit code: 0 after --help, 2 after a bad flag (one line naming it
// is printed to `errors`). The extension's flags are parsed (and listed) with the player's.
std::optional<int> ParsePlayerCommandLine(int argc, const char* const* argv, PlayerOptions& options,
                                          std::ostream& out, std::ostream& errors,
                                          PlayerExtension* extension = nullptr);

} // namespace engine
