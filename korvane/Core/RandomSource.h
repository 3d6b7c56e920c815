#pragma once
// The random source the extension functions draw from when the caller passes none, and the two
// draws they are built on. A caller that needs a repeatable sequence passes its own seeded source.
#include <random>

namespace korvane::Core {

using RandomSource = std::mt19937;

// Seeded once from the device's entropy; shared by every function that takes no source.
RandomSource& SharedRandom();

// A uniformly chosen integer in 0..exclusiveMax - 1 (0 when exclusiveMax is at most 1).
int NextInt(RandomSource& random, int exclusiveMax);
// A uniformly chosen non-negative integer below 2^31 - 1.
int NextInt(RandomSource& random);
// A uniformly chosen double in [0, 1).
double NextDouble(RandomSource& random);

} // namespace korvane::Core
