#pragma once
// The one way the engine calls component callbacks: an exception thrown by the callback is
// logged with the component as context (its name and type tell the reader which object failed)
// and swallowed, so one faulty object does not stop the frame. Every lifecycle pass uses it;
// systems with callbacks of their own (physics trigger dispatch) use SendToComponents.
#include "engine/scene/GameObject.h"

#include <array>
#include <utility>

namespace engine {

namespace detail {
// Logs the exception being handled, with the component as context.
void LogCallbackException(const Component& component) noexcept;
} // namespace detail

// Returns false when the callback threw.
template <class... Params, class... Args> bool
CallSafely(Component& component, void (Component::*callback)(Params...), Args&&... args) noexcept {
    try {
        (component.*callback)(std::forward<Args>(args)...);
        return true;
    } catch (...) {
        detail::LogCallbackException(component);
        return false;
    }
}

enum class Recipients {
    Enabled, // components that are active and enabled
    Awake,   // every component whose Awake ran, enabled or not (as trigger messages go)
};

// Calls the callback on the object's components in their order. Components added by a callback
// don't get this call; components destroyed by one are skipped.
template <class... Params, class... Args>
void SendToComponents(GameObject& object, Recipients recipients,
                      void (Component::*callback)(Params...), Args&&... args) {
    constexpr std::size_t kInline = 16;
    std::array<Component*, kInline> inlineSnapshot{};
    std::vector<Component*> largeSnapshot;
    const std::size_t count = object.componentCount();
    Component** snapshot = inlineSnapshot.data();
    if (count > kInline) {
        largeSnapshot.resize(count);
        snapshot = largeSnapshot.data();
    }
    for (std::size_t i = 0; i < count; ++i) snapshot[i] = &object.GetComponentAt(i);
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = snapshot[i];
        bool stillThere = false;
        for (std::size_t j = 0; j < object.componentCount() && !stillThere; ++j)
            stillThere = &object.GetComponentAt(j) == component;
        if (!stillThere || component->IsDestroying() || !component->AwakeCalled()) continue;
        if (recipients == Recipients::Enabled && !component->isActiveAndEnabled()) continue;
        CallSafely(*component, callback, args...);
    }
}

template <class... Params, class... Args>
void SendToComponents(GameObject& object, void (Component::*callback)(Params...), Args&&... args) {
    SendToComponents(object, Recipients::Enabled, callback, std::forward<Args>(args)...);
}

} // namespace engine
