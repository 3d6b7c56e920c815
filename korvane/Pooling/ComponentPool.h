#pragma once
// A pool of a component's scene objects: clones are made under the pool's parent, activated when
// handed out, and deactivated, moved back under the parent and reset (ElementReset.h) when given
// back; destroying one destroys its whole scene object. ComponentPool<> pools any component.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "korvane/Pooling/ElementReset.h"
#include "korvane/Pooling/InstancePool.h"
#include "korvane/Pooling/PoolParentProvider.h"

#include <unordered_map>

namespace korvane::Pooling {

template <class T = engine::Component> class ComponentPool : public InstancePool<T> {
    static_assert(std::is_base_of_v<engine::Component, T>, "a component pool holds components");

public:
    // Whether giving back moves the instance under Parent() (from wherever the game put it).
    bool SetParentOnRelease = true;

    // Without a parent, the pool makes its own: "<template name>_pool" under "pools_v2".
    explicit ComponentPool(T& source, engine::Transform* parent = nullptr,
                           PoolConfig config = PoolConfig::Default())
        : InstancePool<T>(&source, config),
          _parent(parent ? parent : &PoolParentProvider::GetParent(source.name())) {}

    // Where instances are made and parked.
    engine::Transform& Parent() const { return *_parent; }

protected:
    T& CreateObject() override {
        T& clone = engine::Instantiate(*this->objectSource, &Parent());
        _resets.insert_or_assign(&clone, ElementReset(clone.gameObject()));
        return clone;
    }
    void OnGetObject(T& obj) override {
        obj.gameObject().SetActive(true);
        if (auto found = _resets.find(&obj); found != _resets.end()) found->second.Restart();
    }
    void OnReleaseObject(T& obj) override {
        engine::GameObject& object = obj.gameObject();
        object.SetActive(false);
        if (SetParentOnRelease) obj.transform().SetParent(&Parent(), false);
        if (auto found = _resets.find(&obj); found != _resets.end()) found->second.Apply(object);
    }
    void DestroyObject(T& obj) override {
        _resets.erase(&obj);
        engine::Destroy(obj.gameObject());
    }
    const char* PoolKind() const override { return "ComponentPool"; }
    void OnInstanceLost(const T* element) override { _resets.erase(element); }

private:
    engine::Ref<engine::Transform> _parent;
    std::unordered_map<const T*, ElementReset> _resets;
};

} // namespace korvane::Pooling
