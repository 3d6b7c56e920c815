#include "engine/ui/immediate/GUIPointer.h"

#include "engine/input/Input.h"
#include "engine/loop/Time.h"

namespace engine {

namespace {

// A cancelled touch (the system took it) ends the press without a click.
bool PrimaryCancelled() {
    for (const Touch& touch : Input::touches())
        if (touch.fingerId == 0 && touch.phase == TouchPhase::Canceled) return true;
    return false;
}

} // namespace

GUIPointer& GUIPointer::Current() {
    GUIPointer& pointer = Runtime::Current().Extension<GUIPointer>();
    pointer.Sync(Time::frameCount());
    return pointer;
}

void GUIPointer::Sync(int frame) {
    if (frame == _frame) return;
    _frame = frame;
    if (_releaseAt) _pressAt.reset();
    _releaseAt.reset();
    const Vector2 at = Input::mousePositionFromTop();
    if (Input::GetMouseButtonDown(0)) _pressAt = at;
    _held = _pressAt && Input::GetMouseButton(0);
    if (_pressAt && Input::GetMouseButtonUp(0) && !PrimaryCancelled()) {
        _releaseAt = at;
    } else if (!_held) {
        // Released unseen (no GUI call that frame) or cancelled: the press is over.
        _pressAt.reset();
    }
}

bool GUIPointer::HeldOver(const Rect& rect) const { return _held && rect.Contains(*_pressAt); }

bool GUIPointer::ClickedOver(const Rect& rect) const {
    return _releaseAt && rect.Contains(*_pressAt) && rect.Contains(*_releaseAt);
}

} // namespace engine
