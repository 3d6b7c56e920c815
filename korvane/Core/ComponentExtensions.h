#pragma once
// Component look-ups that fill a cached field only once, and the world matrix of a transform.
#include "engine/math/Types.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace korvane::Core::ComponentExt {

// When `component` is empty, takes the T on `from`; a cached component is left as it is.
template <class T> T* Cache(T*& component, const engine::GameObject& from) {
    if (!component) component = from.GetComponent<T>();
    return component;
}
template <class T> T* Cache(T*& component, const engine::Component& from) {
    return Cache(component, from.gameObject());
}

// Like Cache, searching `from` and then its descendants (active ones only).
template <class T> T* CacheInChildrens(T*& component, const engine::GameObject& from) {
    if (!component) component = from.GetComponentInChildren<T>();
    return component;
}
template <class T> T* CacheInChildrens(T*& component, const engine::Component& from) {
    return CacheInChildrens(component, from.gameObject());
}
// An empty list is filled with every T on `from` and its descendants, inactive ones included.
template <class T>
std::vector<T*>& CacheInChildrens(std::vector<T*>& components, const engine::GameObject& from) {
    if (components.empty()) components = from.GetComponentsInChildren<T>(true);
    return components;
}
template <class T>
std::vector<T*>& CacheInChildrens(std::vector<T*>& components, const engine::Component& from) {
    return CacheInChildrens(components, from.gameObject());
}

// From the world position, world rotation and lossy scale.
engine::Matrix4x4 GetTRSMatrix(const engine::Transform& transform);

} // namespace korvane::Core::ComponentExt
