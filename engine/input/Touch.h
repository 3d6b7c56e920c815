#pragma once
// One finger on the screen (or the mouse while its left button is held), as the frame sees it.
// Positions are in pixels with the origin at the bottom-left corner of the screen.
#include "engine/math/Types.h"

namespace engine {

// Content stores these numbers (enumerations are written as numbers): never renumber.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};
    // Movement since the previous frame.
    Vector2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine
