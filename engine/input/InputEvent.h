#pragma once
// A raw event from a platform source (the window, a scripted timeline) waiting to be applied to
// the input state at the start of a frame. Pointer positions are pixels, origin bottom-left.
#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"

namespace engine {

struct InputEvent {
    // The left button and fingers are pointers; ButtonDown/ButtonUp are the right (1) and middle
    // (2) mouse buttons, which move no pointer.
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,
        KeyDown,
        KeyUp,
        Scroll,
        ButtonDown,
        ButtonUp
    };
    Kind kind = Kind::PointerMove;
    // 0 is the mouse (and the first finger of a script); real fingers get their own ids.
    int pointerId = 0;
    Vector2 position{0, 0};
    KeyCode key = KeyCode::None;
    // Scroll: wheel notches, y positive away from the user, x positive to the right.
    Vector2 scroll{0, 0};
    int button = 0;

    static InputEvent Pointer(Kind kind, int id, Vector2 position) {
        return {kind, id, position, KeyCode::None};
    }
    static InputEvent Key(Kind kind, KeyCode key) { return {kind, 0, {0, 0}, key}; }
    static InputEvent Scroll(Vector2 notches) {
        return {Kind::Scroll, 0, {0, 0}, KeyCode::None, notches};
    }
    static InputEvent Button(Kind kind, int button) {
        return {kind, 0, {0, 0}, KeyCode::None, {0, 0}, button};
    }
};

} // namespace engine
