/*
 * Supplies the shared generator and the draws built on the standard distributions.
 */
#include "korvane/Core/RandomSource.h"

#include <limits>

namespace korvane::Core {

RandomSource& SharedRandom() {
    static RandomSource random{std::random_device{}()};
    return random;
}

int NextInt(RandomSource& random, int exclusiveMax) {
    // The distribution's bounds are inclusive, so a maximum of 0 would give an invalid range; this
    // return also leaves the source unadvanced.
    if (exclusiveMax <= 1) return 0;
    return std::uniform_int_distribution<int>(0, exclusiveMax - 1)(random);
}

int NextInt(RandomSource& random) { return NextInt(random, std::numeric_limits<int>::max()); }

double NextDouble(RandomSource& random) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random);
}

} // namespace korvane::Core
