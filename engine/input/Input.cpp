/*
 * Answers each query from whichever InputSystem is current at the moment of the call; nothing is
 * stored between calls.
 */
#include "engine/input/Input.h"

#include "engine/core/Exception.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"

namespace engine {

namespace {
const InputSystem* State() { return InputSystem::CurrentOrNull(); }
} // namespace

int Input::touchCount() { return State() ? int(State()->touches().size()) : 0; }

Touch Input::GetTouch(int index) {
    // Without a run touchCount() is 0, so every index throws and the line below never dereferences
    // null.
    if (index < 0 || index >= touchCount())
        throw ArgumentOutOfRangeException("Index out of bounds.", "index");
    return State()->touches()[std::size_t(index)];
}

std::span<const Touch> Input::touches() {
    if (!State()) return {};
    // A span owns nothing, so read it at once; GetTouch returns a copy that can be kept.
    return State()->touches();
}

Vector3 Input::mousePosition() {
    Vector2 position = State() ? State()->mousePosition() : Vector2(0, 0);
    return {position.x, position.y, 0};
}

Vector2 Input::mousePositionFromTop() {
    const Vector3 position = mousePosition();
    // On a screen 1080 high, y 1000 from the bottom becomes 80 from the top. Without a run the
    // result is the bottom-left corner, not (0, 0).
    return {position.x, float(Screen::height()) - position.y};
}

Vector2 Input::mouseScrollDelta() { return State() ? State()->mouseScrollDelta() : Vector2(0, 0); }

bool Input::GetMouseButton(int button) { return State() && State()->MouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return State() && State()->MouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return State() && State()->MouseButtonUp(button); }
bool Input::GetKey(KeyCode key) { return State() && State()->Key(key); }
bool Input::GetKeyDown(KeyCode key) { return State() && State()->KeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return State() && State()->KeyUp(key); }
bool Input::anyKey() { return State() && State()->AnyKey(); }

} // namespace engine
