#pragma once
// What the player is doing this frame: touches, the primary pointer (the mouse drives the touch
// with id 0), mouse buttons and keys. Reads the current run's InputSystem; with no run everything
// reads as idle.
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <span>

namespace engine {

class Input {
public:
    static int touchCount();
    // Throws ArgumentOutOfRangeException when index is outside 0..touchCount()-1.
    static Touch GetTouch(int index);
    static std::span<const Touch> touches();

    // Pixels, origin bottom-left; follows the mouse and the first finger.
    static Vector3 mousePosition();
    // The same with the origin top-left, as interface drawing measures.
    static Vector2 mousePositionFromTop();
    // Wheel notches this frame: y positive away from the user, x positive to the right.
    static Vector2 mouseScrollDelta();
    // 0 left (and the first finger), 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();

    static bool touchSupported() { return true; }
    static bool mousePresent() { return true; }
};

} // namespace engine
