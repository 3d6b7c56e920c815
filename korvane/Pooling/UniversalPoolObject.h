#pragma once
// A pool asset whose component type is data: the type is stored as a SerializableType, the pool
// is a pool of any component, and requests name the type they want, which must be the target type
// or derive from it. A template reference that names an object (a template file) is taken as
// that object's component of the target type once the asset is loaded.
#include "engine/core/TypeName.h"
#include "korvane/Core/SerializableType.h"
#include "korvane/Pooling/PoolObject.h"

#include <memory>
#include <string>

namespace korvane::Pooling {

class UniversalPoolObject final : public PoolObject<> {
public:
    Core::SerializableType _serializedTargetType = Core::SerializableType::Component();
    engine::Ref<engine::Component> _elementTemplate;
    PoolConfig _config = PoolConfig::Default();

    engine::Component* ElementTemplate() const { return _elementTemplate.Get(); }
    engine::Component* ElementTemplateComponent() const override { return ElementTemplate(); }
    const PoolConfig& Config() const override { return _config; }

    // Throws NullReferenceException without a template and InvalidOperationException ("Pool
    // target type not found. ...") when the target type does not resolve.
    void Init() override;
    const engine::TypeInfo* GetTargetType() override { return _serializedTargetType.Get(); }

    // An element as a T; nullptr when the element is not a T (it goes straight back to the
    // pool). Throws InvalidOperationException when T is not the target type or derived from it.
    template <class T> T* Get() {
        CheckRequested(engine::TypeRegistry::Find<T>(), engine::ShortTypeName<T>());
        engine::Component& element = RequirePool().Get();
        if (auto* typed = dynamic_cast<T*>(&element)) return typed;
        RequirePool().Release(element);
        return nullptr;
    }
    template <class T> void Release(T& element) {
        CheckRequested(engine::TypeRegistry::Find<T>(), engine::ShortTypeName<T>());
        RequirePool().Release(element);
    }

    // nullptr before Init.
    ComponentPool<>* PoolOrNull() const { return _pool.get(); }

    // Whether type is target or derives from it, by the registered bases.
    static bool IsTargetOrDerived(const engine::TypeInfo* type, const engine::TypeInfo* target);

    // After loading: resolves the target type and takes the template object's component of it.
    void OnAfterDeserialize();
    void OnEnable() override { OnAfterDeserialize(); }
    void Reflect(engine::Reflector& r) override;

private:
    void CheckRequested(const engine::TypeInfo* requested, const std::string& spelled) const;
    void TakeTemplateOfTargetType();
    ComponentPool<>& RequirePool() {
        if (!_pool) ThrowNotInitialised();
        return *_pool;
    }

    const engine::TypeInfo* _targetType = nullptr;
    std::unique_ptr<ComponentPool<>> _pool;
};

} // namespace korvane::Pooling
