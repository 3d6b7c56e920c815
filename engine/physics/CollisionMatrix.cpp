/*
 * Edits the layer table in mirrored pairs, so that Collides(a, b) and Collides(b, a) agree. Both
 * layers are checked before the first write, so a throw leaves the table unchanged.
 */
#include "engine/physics/CollisionMatrix.h"

#include "engine/core/Exception.h"

#include <string>

namespace engine {

void CollisionMatrix::SetIgnored(int a, int b, bool ignore) {
    for (int layer : {a, b})
        if (layer < 0 || layer > 31)
            throw ArgumentOutOfRangeException("Layer numbers must be in the range 0 to 31, found " +
                                              std::to_string(layer) + ".");
    // Ignoring layers 3 and 5 clears bit 5 of mask 3 and bit 3 of mask 5.
    const auto set = [&](int row, int column) {
        if (ignore)
            _masks[std::size_t(row)] &= ~(1u << column);
        else
            _masks[std::size_t(row)] |= 1u << column;
    };
    set(a, b);
    set(b, a);
}

} // namespace engine
