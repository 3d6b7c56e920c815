#pragma once
// The base of pooled components that take part in their pool: they know it, can give themselves
// back with ReturnToPool(), and override the hooks they need (all empty here).
#include "engine/scene/Component.h"
#include "korvane/Pooling/IPool.h"
#include "korvane/Pooling/IPoolElement.h"

namespace korvane::Pooling {

class PoolElementBehaviour : public engine::Component, public IPoolElement {
public:
    IPool* Pool() const override { return _pool; }
    void SetPool(IPool* pool) override { _pool = pool; }
    void OnCreateInPool() override {}
    void OnGetInPool() override {}
    void OnReleaseInPool() override {}
    void OnDestroyInPool() override {}

    // Gives this element back to its pool; nothing without one.
    void ReturnToPool() {
        if (_pool) _pool->Release(*this);
    }

protected:
    // Abstract: a pooled element is always some concrete behaviour.
    PoolElementBehaviour() = default;

private:
    IPool* _pool = nullptr;
};

} // namespace korvane::Pooling
