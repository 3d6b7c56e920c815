/*
 * Keeps the state of one finger and pushes a pointer event for each change to it. Press begins a
 * touch, MoveTo shifts it, and Lift or Cancel ends it at the last position; a call that does not
 * fit the state pushes nothing. TouchLost compares that state with the input system's own touches.
 */
#include "game/autoplay/PointerHand.h"

#include "engine/input/InputSystem.h"
#include "engine/loop/Time.h"

#include <algorithm>

namespace game::autoplay {

namespace {
void Send(engine::InputEvent::Kind kind, engine::Vector2 at) {
    engine::InputSystem::Current().Push(
        engine::InputEvent::Pointer(kind, PointerHand::kFinger, at));
}
} // namespace

void PointerHand::Press(engine::Vector2 at) {
    if (_down) return;
    _down = true;
    _pressFrame = engine::Time::frameCount();
    _position = at;
    Send(engine::InputEvent::Kind::PointerDown, at);
}

void PointerHand::MoveTo(engine::Vector2 at) {
    if (!_down) return;
    _position = at;
    Send(engine::InputEvent::Kind::PointerMove, at);
}

void PointerHand::Lift() {
    if (!_down) return;
    _down = false;
    Send(engine::InputEvent::Kind::PointerUp, _position);
}

void PointerHand::Cancel() {
    if (!_down) return;
    _down = false;
    Send(engine::InputEvent::Kind::PointerCancel, _position);
}

bool PointerHand::TouchLost() const {
    // The press reaches the touches at the start of the frame after it was made.
    if (!_down || engine::Time::frameCount() <= _pressFrame + 1) return false;
    // After a press in frame 10 the list is first consulted in frame 12. A touch still listed but
    // ended or cancelled counts as lost.
    const auto& touches = engine::InputSystem::Current().touches();
    return std::none_of(touches.begin(), touches.end(), [](const engine::Touch& touch) {
        return touch.fingerId == kFinger && touch.phase != engine::TouchPhase::Ended &&
               touch.phase != engine::TouchPhase::Canceled;
    });
}

} // namespace game::autoplay
