#pragma once
// What a handler hears about one pointer: positions in screen pixels (origin bottom-left), the
// movement since the previous event of its kind, where the press began and the camera of the
// canvas it was pressed on (nullptr for an overlay canvas). The object pointers are valid during
// the call only.
#include "engine/math/Types.h"

namespace engine {
class Camera;
class GameObject;
} // namespace engine

namespace engine::ui {

struct PointerEventData {
    int pointerId = 0; // 0 is the mouse and the first finger
    Vector2 position{0, 0};
    // Drag events: the movement since the previous drag event (the first one: since the press).
    Vector2 delta{0, 0};
    Vector2 pressPosition{0, 0};
    Camera* pressEventCamera = nullptr;
    GameObject* pointerCurrentRaycast = nullptr; // the object hit under the pointer now
    GameObject* pointerPress = nullptr;          // the object that took the press
    GameObject* pointerDrag = nullptr;           // the object being dragged
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
};

} // namespace engine::ui
