/*
 * Turns pushed and polled events into the input state that the rest of the frame reads. A hook on
 * the Input stage calls BeginFrame, which drops what belonged to the last frame, gathers the new
 * events and hands them one by one to Apply. Held flags and positions carry over from frame to
 * frame, while down and up flags last for one. Pointer 0 drives both a touch and the mouse with
 * its left button.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Exception.h"

#include <algorithm>

namespace engine {

InputSystem::InputSystem(Runtime& runtime) {
    _touches.reserve(10);
    _pending.reserve(64);
    _applying.reserve(64);
    // The hook keeps this and the runtime by reference, so both must stay alive for as long as the
    // loop can call it.
    runtime.loop().Hook(FrameStage::Input).Add([this, &runtime] {
        BeginFrame(int(runtime.clock().frameCount()));
    });
}

InputSystem& InputSystem::Current() { return Runtime::Current().Extension<InputSystem>(); }

InputSystem* InputSystem::CurrentOrNull() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->ExtensionOrNull<InputSystem>() : nullptr;
}

void InputSystem::AddSource(InputSource& source) { _sources.push_back(&source); }

void InputSystem::RemoveSource(InputSource& source) { std::erase(_sources, &source); }

// The list of sources holds plain pointers. Moving the unique_ptr leaves the object where it is,
// so the pointer registered first stays good. RemoveSource stops the polling but does not free an
// adopted source.
void InputSystem::AdoptSource(std::unique_ptr<InputSource> source) {
    AddSource(*source);
    _owned.push_back(std::move(source));
}

void InputSystem::BeginFrame(int frame) {
    // Touches that ended last frame are gone; the rest stand still until an event moves them.
    std::erase_if(_touches, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : _touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {0, 0};
    }
    _mouseScrollDelta = {0, 0};
    _mouseDown.fill(false);
    _mouseUp.fill(false);
    _keysDown.fill(false);
    _keysUp.fill(false);

    // Events pushed while applying (none today) wait for the next frame.
    std::swap(_applying, _pending);
    // Pushed events are already in the list, so they apply before those of the sources. A Push
    // made from inside Poll lands in the other vector and waits a frame.
    for (InputSource* source : _sources) source->Poll(frame, _applying);
    for (const InputEvent& event : _applying) Apply(event);
    _applying.clear();
}

// Skips touches that ended this frame. A finger that lifts and lands again within one frame
// therefore gets a second entry with the same id, and the first keeps its Ended phase.
Touch* InputSystem::FindTouch(int id) {
    for (Touch& touch : _touches)
        if (touch.fingerId == id && touch.phase != TouchPhase::Ended &&
            touch.phase != TouchPhase::Canceled)
            return &touch;
    return nullptr;
}

void InputSystem::Apply(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    const bool primary = event.pointerId == 0;
    switch (event.kind) {
    case Kind::PointerDown:
        if (Touch* touch = FindTouch(event.pointerId)) {
            // Deltas add up over the events of a frame: from x 100, moves to 110 and 125 leave a
            // delta of 25.
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
        } else {
            _touches.push_back({event.pointerId, event.position, {0, 0}, TouchPhase::Began});
        }
        if (primary) {
            _mousePosition = event.position;
            PressButton(0);
        }
        break;
    case Kind::PointerMove:
        if (Touch* touch = FindTouch(event.pointerId)) {
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            // A touch that began this frame stays Began even if it also moves, so readers don't
            // miss its start.
            if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
        }
        if (primary) _mousePosition = event.position;
        break;
    case Kind::PointerUp:
    case Kind::PointerCancel:
        if (Touch* touch = FindTouch(event.pointerId)) {
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            touch->phase = event.kind == Kind::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
        }
        if (primary) {
            _mousePosition = event.position;
            ReleaseButton(0);
        }
        break;
    case Kind::Scroll:
        _mouseScrollDelta += event.scroll;
        break;
    // The left button comes as the primary pointer.
    case Kind::ButtonDown:
        // Button 0 is refused here because the primary pointer drives it. PressButton and
        // ReleaseButton index without a check, so the range is tested first.
        if (event.button > 0 && Valid(event.button)) PressButton(event.button);
        break;
    case Kind::ButtonUp:
        if (event.button > 0 && Valid(event.button)) ReleaseButton(event.button);
        break;
    case Kind::KeyDown:
        if (int i = Index(event.key); i >= 0) {
            // A repeated KeyDown for a held key raises no new down flag. A press and release
            // within one frame leaves both flags set and the key not held.
            if (!_keysHeld[i]) _keysDown[i] = true;
            _keysHeld[i] = true;
        }
        break;
    case Kind::KeyUp:
        if (int i = Index(event.key); i >= 0) {
            if (_keysHeld[i]) _keysUp[i] = true;
            _keysHeld[i] = false;
        }
        break;
    }
}

void InputSystem::PressButton(int button) {
    if (!_mouseHeld[button]) _mouseDown[button] = true;
    _mouseHeld[button] = true;
}

void InputSystem::ReleaseButton(int button) {
    if (_mouseHeld[button]) _mouseUp[button] = true;
    _mouseHeld[button] = false;
}

bool InputSystem::AnyKey() const {
    return std::ranges::any_of(_keysHeld, [](bool held) { return held; }) ||
           std::ranges::any_of(_mouseHeld, [](bool held) { return held; });
}

void InputSystem::SetScreenSize(int width, int height) {
    // Checked before anything is stored, so a bad size leaves the old one in place. A custom safe
    // area has to be set after this call, which overwrites it.
    if (width <= 0 || height <= 0)
        throw ArgumentOutOfRangeException("The screen size must be positive.",
                                          width <= 0 ? "width" : "height");
    _width = width;
    _height = height;
    _safeArea = Rect(0, 0, float(width), float(height));
}

} // namespace engine
