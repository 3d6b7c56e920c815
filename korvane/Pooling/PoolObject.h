#pragma once
// Pool assets: a data asset naming an element template and a pool configuration, which builds its
// ComponentPool when the pooling settings initialise it at start-up (PoolingProjectSettings).
// PoolObject<> is the base every pool asset shares; PoolObject<T> pools a component type T.
#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "korvane/Pooling/ComponentPool.h"
#include "korvane/Pooling/PoolConfig.h"
#include "korvane/Pooling/PoolParentProvider.h"

#include <memory>
#include <string>

namespace korvane::Pooling {

template <class T = void> class PoolObject;

template <> class PoolObject<void> : public engine::DataAsset {
public:
    // Builds the pool. Throws NullReferenceException without an element template.
    virtual void Init() = 0;
    // The component type the pool hands out; nullptr when it does not resolve.
    virtual const engine::TypeInfo* GetTargetType() = 0;

    // For the load checks: the template as a component, and the configuration.
    virtual engine::Component* ElementTemplateComponent() const = 0;
    virtual const PoolConfig& Config() const = 0;

protected:
    [[noreturn]] void ThrowTemplateMissing() const;
    [[noreturn]] void ThrowNotInitialised() const;
    // "pools/Coins.asset.json (Coins)", or the name for an asset made in code.
    std::string Describe() const;
};

template <class T> class PoolObject : public PoolObject<> {
    static_assert(std::is_base_of_v<engine::Component, T>, "a pool asset pools components");

public:
    engine::Ref<T> _elementTemplate;
    PoolConfig _config = PoolConfig::Default();

    T* ElementTemplate() const { return _elementTemplate.Get(); }
    const PoolConfig& Config() const override { return _config; }
    engine::Component* ElementTemplateComponent() const override { return ElementTemplate(); }

    void Init() override {
        T* source = _elementTemplate.Get();
        if (!source) ThrowTemplateMissing();
        if (_pool) _pool->Clear(); // initialised again: the old pool's parked instances go
        _pool = std::make_unique<ComponentPool<T>>(
            *source, &PoolParentProvider::GetParent(source->name()), _config);
    }
    const engine::TypeInfo* GetTargetType() override { return engine::TypeRegistry::Find<T>(); }

    // Throw InvalidOperationException before Init.
    T& Get() { return RequirePool().Get(); }
    void Release(T& element) { RequirePool().Release(element); }

    // nullptr before Init.
    ComponentPool<T>* PoolOrNull() const { return _pool.get(); }

    void Reflect(engine::Reflector& r) override {
        r.Field("_elementTemplate", _elementTemplate);
        r.Field("_config", _config);
    }

private:
    ComponentPool<T>& RequirePool() {
        if (!_pool) ThrowNotInitialised();
        return *_pool;
    }

    std::unique_ptr<ComponentPool<T>> _pool;
};

} // namespace korvane::Pooling
