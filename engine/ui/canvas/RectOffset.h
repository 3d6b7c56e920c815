#pragma once
// Insets of a rectangle's four edges in canvas units (padding of layout groups).
//   "padding": { "left": 10, "right": 10, "top": 20, "bottom": 0 }
#include "engine/reflect/Reflector.h"

namespace engine::ui {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;

    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }

    void Reflect(Reflector& r) {
        r.Field("left", left);
        r.Field("right", right);
        r.Field("top", top);
        r.Field("bottom", bottom);
    }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

} // namespace engine::ui
