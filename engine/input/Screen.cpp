/*
 * Answers from the current run's InputSystem. Without one it falls back to the default size, with
 * the whole of that screen as the safe area.
 */
#include "engine/input/Screen.h"

#include "engine/input/InputSystem.h"

namespace engine {

int Screen::width() {
    const InputSystem* state = InputSystem::CurrentOrNull();
    return state ? state->screenWidth() : InputSystem::kDefaultWidth;
}

int Screen::height() {
    const InputSystem* state = InputSystem::CurrentOrNull();
    return state ? state->screenHeight() : InputSystem::kDefaultHeight;
}

Rect Screen::safeArea() {
    const InputSystem* state = InputSystem::CurrentOrNull();
    return state ? state->safeArea() : Rect(0, 0, float(width()), float(height()));
}

} // namespace engine
