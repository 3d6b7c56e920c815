#pragma once
// Delivering a pointer event to the components of an object that implement its handler
// interface, each through a guard that logs an exception with the component and goes on.
#include "engine/scene/ComponentCall.h"
#include "engine/scene/GameObject.h"

namespace engine::ui::ExecuteEvents {

// Whether an enabled component of the object implements H.
template <class H> bool CanHandle(const GameObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        if (!component.IsDestroying() && component.isActiveAndEnabled() &&
            dynamic_cast<H*>(&component))
            return true;
    }
    return false;
}

// The object itself or its nearest ancestor that handles H; nullptr if none.
template <class H> GameObject* GetEventHandler(GameObject* object) {
    for (Transform* at = object ? &object->transform() : nullptr; at; at = at->parent())
        if (CanHandle<H>(at->gameObject())) return &at->gameObject();
    return nullptr;
}

// Calls (handler.*method)(data) on every enabled component of the object implementing H;
// answers whether one did.
template <class H, class Data>
bool Execute(GameObject* object, Data& data, void (H::*method)(Data&)) {
    if (!object) return false;
    bool handled = false;
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
        Component& component = object->GetComponentAt(i);
        if (component.IsDestroying() || !component.isActiveAndEnabled()) continue;
        H* handler = dynamic_cast<H*>(&component);
        if (!handler) continue;
        handled = true;
        try {
            (handler->*method)(data);
        } catch (...) {
            engine::detail::LogCallbackException(component);
        }
    }
    return handled;
}

} // namespace engine::ui::ExecuteEvents
