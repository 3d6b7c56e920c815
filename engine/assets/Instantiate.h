#pragma once
// Copies an object tree: an element template (a root from the asset store) or any live object.
// Every component's editor-set fields are copied; a reference to an object or component inside
// the original tree points to its counterpart in the copy, any other reference stays as it was.
// The copy gets Awake and OnEnable after all its fields are set, like a loaded scene.
#include "engine/math/Types.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// Into the active scene (or under parent, keeping the original's local placement).
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

// The copy's counterpart of a component of the original tree.
template <class T> T& Instantiate(const T& original, Transform* parent = nullptr);

namespace detail {
Component& InstantiateComponent(const Component& original, Transform* parent);
}

template <class T> T& Instantiate(const T& original, Transform* parent) {
    return static_cast<T&>(detail::InstantiateComponent(original, parent));
}

} // namespace engine
