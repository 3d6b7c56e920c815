#pragma once
// The size of the screen (the window's drawable area) in pixels and the part of it that no notch
// or rounded corner covers. Portrait 540 × 960 until a window says otherwise.
#include "engine/math/Rect.h"

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static Rect safeArea();
    static float dpi() { return 160.0f; }
};

} // namespace engine
