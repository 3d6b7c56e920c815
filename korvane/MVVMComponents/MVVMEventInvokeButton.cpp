/*
 * Hooks Invoke onto the click of a Button on the same object and takes it off again on
 * destruction. Awake finds or adds that button and keeps it in _button, which OnDestroy reads.
 */
#include "korvane/MVVMComponents/MVVMEventInvokeButton.h"

#include "engine/core/Log.h"
#include "engine/reflect/MethodRegistry.h"
#include "engine/scene/GameObject.h"
#include "korvane/KorvaneRegistration.h"

#include <fmt/format.h>

namespace korvane::MVVM {

void MVVMEventInvokeButton::Invoke() {
    for (std::size_t i = 0; i < _events.size(); ++i) {
        if (!_events[i].HasReference()) {
            engine::Log::Error(
                fmt::format("MVVMEventInvokeButton: event {0} has no event assigned", i), this);
            continue;
        }
        _events[i].Invoke();
    }
}

void MVVMEventInvokeButton::Awake() {
    auto* button = GetComponent<engine::ui::Button>();
    if (!button) button = &gameObject().AddComponent<engine::ui::Button>();
    _button = button;
    button->onClick().AddListener(engine::Bind(this, &MVVMEventInvokeButton::Invoke));
}

// The Ref gives null when the button was destroyed first, and then there is no listener to remove.
// Bind has to name the same object and method as in Awake.
void MVVMEventInvokeButton::OnDestroy() {
    if (engine::ui::Button* button = _button.Get())
        button->onClick().RemoveListener(engine::Bind(this, &MVVMEventInvokeButton::Invoke));
}

void MVVMEventInvokeButton::Reflect(engine::Reflector& r) { r.Field("_events", _events); }

} // namespace korvane::MVVM

KORVANE_REGISTER_TYPE(korvane::MVVM::MVVMEventInvokeButton, engine::Component, MVVM);
ENGINE_REGISTER_METHOD(korvane::MVVM::MVVMEventInvokeButton, Invoke);
