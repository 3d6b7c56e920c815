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

#include <memory>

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
    T& CreateObject() override { return engine::Instantiate(*this->objectSource, &Parent()); }
    std::unique_ptr<InstanceState> MakeInstanceState(T& created) override {
        return std::make_unique<ElementReset>(created.gameObject());
    }
    void OnGetObject(T& obj) override {
        auto* reset = static_cast<const ElementReset*>(this->StepState()); // before any callback
        obj.gameObject().SetActive(true);
        if (reset) reset->Restart();
    }
    void OnReleaseObject(T& obj) override {
        auto* reset = static_cast<const ElementReset*>(this->StepState());
        engine::GameObject& object = obj.gameObject();
        object.SetActive(false);
        if (SetParentOnRelease) obj.transform().SetParent(&Parent(), false);
        if (reset) reset->Apply(object);
    }
    void DestroyObject(T& obj) override { engine::Destroy(obj.gameObject()); }
    const char* PoolKind() const override { return "ComponentPool"; }

private:
    engine::Ref<engine::Transform> _parent;
};

} // namespace korvane::Pooling
