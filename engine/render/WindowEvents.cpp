/*
 * Forwards focus, pause and close events to Application and usable sizes to the current
 * InputSystem, with _paused as the only state kept.
 */
#include "engine/render/WindowEvents.h"

#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"

namespace engine {

void WindowEvents::Focus(bool hasFocus) { Application::NotifyFocus(hasFocus); }

void WindowEvents::Hidden() {
    if (_paused) return;
    // Set first, so IsPaused is already true during the notification.
    _paused = true;
    Application::NotifyPause(true);
}

void WindowEvents::Shown() {
    if (!_paused) return;
    _paused = false;
    Application::NotifyPause(false);
}

void WindowEvents::Resized(int width, int height) {
    if (width > 0 && height > 0) InputSystem::Current().SetScreenSize(width, height);
}

void WindowEvents::CloseRequested() { Application::Quit(); }

} // namespace engine
