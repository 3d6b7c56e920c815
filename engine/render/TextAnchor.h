#pragma once
// Where a text sits in its box: world-space labels and user-interface texts share it.

namespace engine {

// Content stores these numbers (enumerations are written as numbers): never renumber.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

} // namespace engine
