#pragma once
// A node of a scene: a name, an active flag, a layer, a Transform (always its first component)
// and components. The run's scene system owns every object; create one with GameObject::Create
// and end it with Destroy (Destroy.h). Queries return non-owning pointers for immediate use
// (nullptr when nothing matches); keep a Ref<T> for anything stored.
#include "engine/core/Exception.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class SceneSystem;
class Transform;

namespace detail {
struct SceneData;
} // namespace detail

class GameObject final : public Object {
    struct Key {
        explicit Key() = default;
    };

public:
    // Into the scene being loaded, else the active scene (a first empty scene is made when none is
    // loaded).
    static GameObject& Create(std::string name = "New Game Object");
    static GameObject& Create(std::string name, Scene scene);
    // As a child of parent, in parent's scene.
    static GameObject& Create(std::string name, Transform& parent);

    GameObject(Key, std::string name);
    ~GameObject() override;

    Transform& transform() const { return *_transform; }

    // The new component's Awake and OnEnable run before this returns when the object is active
    // (outside a ConstructionScope).
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes Component types");
        static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // For components made from a type name by a factory. Throws InvalidOperationException for a
    // component that is already attached or a second Transform.
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T> T* GetComponent() const {
        for (const auto& component : _components)
            if (auto* match = Match<T>(component.get())) return match;
        return nullptr;
    }
    template <class T> bool TryGetComponent(T*& component) const {
        component = GetComponent<T>();
        return component != nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& component : _components)
            if (auto* match = Match<T>(component.get())) result.push_back(match);
        return result;
    }
    // Self first, then descendants depth-first in child order; objects inactive in the hierarchy
    // are skipped unless includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitInChildren(includeInactive, FirstOf<T>, &found);
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        VisitInChildren(includeInactive, AllOf<T>, &result);
        return result;
    }
    // The same into results (cleared first), for callers that reuse one list instead of making
    // a new one per call.
    template <class T>
    void GetComponentsInChildren(bool includeInactive, std::vector<T*>& results) const {
        results.clear();
        VisitInChildren(includeInactive, AllOf<T>, &results);
    }
    // Self first, then the parent, up to the root.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        T* found = nullptr;
        VisitInParents(includeInactive, FirstOf<T>, &found);
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> result;
        VisitInParents(includeInactive, AllOf<T>, &result);
        return result;
    }
    std::size_t componentCount() const { return _components.size(); }
    std::size_t partCount() const override { return _components.size(); }
    Object* PartAt(std::size_t index) const override;
    Component& GetComponentAt(std::size_t index) const;

    // Activation runs Awake (first time) and OnEnable on the components of every object that
    // becomes active in the hierarchy, parents first; deactivation runs OnDisable and stops the
    // routines of those components.
    void SetActive(bool active);
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }

    // 0..31; out of range throws ArgumentOutOfRangeException.
    int layer() const { return _layer; }
    void SetLayer(int layer);

    Scene scene() const;

    // Renames the object and its components (they carry its name in log lines).
    void SetName(std::string name);

    // True once Destroy was asked for (the object lives on until the end of the frame).
    bool DestroyRequested() const { return _destroyRequested; }
    // Whether its components run: active in the hierarchy, not being destroyed, and not kept as
    // data in the asset scene (SceneSystem::AssetScene).
    bool runsComponents() const;

private:
    friend class Component;
    friend class Lifecycle;
    friend class SceneSystem;
    friend class Transform;

    using Visit = bool (*)(Component&, void* context); // false stops the walk

    template <class T> static T* Match(Component* component) {
        if (!component || component->IsDestroying()) return nullptr;
        if constexpr (std::is_same_v<T, Component>)
            return component;
        else
            return dynamic_cast<T*>(component);
    }
    template <class T> static bool FirstOf(Component& component, void* context) {
        T* match = Match<T>(&component);
        if (match) *static_cast<T**>(context) = match;
        return match == nullptr;
    }
    template <class T> static bool AllOf(Component& component, void* context) {
        if (T* match = Match<T>(&component))
            static_cast<std::vector<T*>*>(context)->push_back(match);
        return true;
    }
    bool VisitInChildren(bool includeInactive, Visit visit, void* context) const;
    void VisitInParents(bool includeInactive, Visit visit, void* context) const;

    std::vector<std::unique_ptr<Component>> _components; // [0] is the Transform
    Transform* _transform = nullptr;
    detail::SceneData* _scene = nullptr;
    std::size_t _storeIndex = 0;
    std::uint64_t _hierarchyOrder = 0; // SceneSystem::InHierarchyOrder's number
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
    bool _destroying = false;
    bool _pendingLifecycle = false; // made inside a ConstructionScope, callbacks not yet run
};

template <class T> T* Component::GetComponent() const { return gameObject().GetComponent<T>(); }
template <class T> bool Component::TryGetComponent(T*& component) const {
    return gameObject().TryGetComponent<T>(component);
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return gameObject().GetComponents<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject().GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject().GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject().GetComponentInParent<T>(includeInactive);
}

// "Track/Pieces/Piece": the names from the root down to the object, as errors and tools name it.
std::string HierarchyPath(const GameObject& object);

} // namespace engine

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
