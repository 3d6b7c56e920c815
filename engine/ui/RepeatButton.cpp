/*
 * Keeps the time of the next action on the panel's clock: a press sets it, and the ticks sent
 * while the button is captured compare against it and move it on.
 */
#include "engine/ui/RepeatButton.h"

#include "engine/ui/Panel.h"

namespace engine {

RepeatButton::RepeatButton(std::function<void()> action, long delay, long interval) {
    SetAction(std::move(action), delay, interval);
}

void RepeatButton::SetAction(std::function<void()> action, long delay, long interval) {
    _action = std::move(action);
    _delay = delay;
    _interval = interval;
}

void RepeatButton::OnPress() {
    _pressed = true;
    Panel* owner = panel();
    _nextTime = (owner ? owner->time() : 0) + static_cast<double>(_delay) / 1000.0;
}

void RepeatButton::OnTick(double time) {
    Panel* owner = panel();
    if (!_pressed || !owner || !layout().Contains(owner->pointerPosition())) return;
    if (_interval <= 0) {
        if (time >= _nextTime && _action) _action();
        return;
    }
    // The action may detach this button; the panel then stops ticking it, so check each round.
    while (_pressed && time >= _nextTime) {
        // Steps from the due time, not the current one, so a slow update catches up: due at 2.5
        // with a 100 ms interval, a tick at 2.75 acts three times.
        _nextTime += static_cast<double>(_interval) / 1000.0;
        if (_action) _action();
        if (owner->capturedElement() != this) return;
    }
}

} // namespace engine
