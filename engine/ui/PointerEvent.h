#pragma once
// What an element hears about a pointer: the position in panel pixels (x right, y down), the
// movement since the previous pointer event, the pointer's id and the element that was hit.
#include "engine/math/Types.h"

namespace engine {

class VisualElement;

struct PointerEvent {
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};
    int pointerId = 0;
    VisualElement* target = nullptr; // the deepest element under the pointer (or the capturing one)
    VisualElement* currentTarget = nullptr; // the element whose listeners run now (bubbling up)
    bool propagationStopped = false;

    // The ancestors of currentTarget don't hear of this event.
    void StopPropagation() { propagationStopped = true; }
};

} // namespace engine
