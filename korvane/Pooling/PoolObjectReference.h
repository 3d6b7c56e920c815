#pragma once
// A typed reference to a pool asset, for game components' fields: Get and Release go through the
// pool asset as a pool of T. `_isInvalid` flags (for the editor) a pool asset whose target type is
// missing or is not T or derived from T; it is worked out again whenever the value is loaded
// (once its reference is resolved) or saved, so the stored flag never goes stale.
#include "engine/core/Ref.h"
#include "engine/reflect/Reflector.h"
#include "korvane/Pooling/UniversalPoolObject.h"

#include <typeinfo>

namespace korvane::Pooling {

class IPoolObjectReference {
public:
    virtual ~IPoolObjectReference() = default;
    virtual bool IsInvalid() const = 0;
};

// Whether a reference of element type `elementType` to `pool` is flagged invalid.
bool IsPoolReferenceInvalid(UniversalPoolObject* pool, const std::type_info& elementType);

// Lists a reference's `_pool` to reflectors so that resolving it recomputes the flag.
void ReflectPoolReference(engine::Reflector& r, engine::Ref<UniversalPoolObject>& pool,
                          bool& isInvalid, const std::type_info& elementType);

template <class T> class PoolObjectReference : public IPoolObjectReference {
public:
    engine::Ref<UniversalPoolObject> _pool;
    bool _isInvalid = false;

    PoolObjectReference() = default;
    explicit PoolObjectReference(UniversalPoolObject* pool) : _pool(pool) { Refresh(); }

    T* Get() { return _pool->template Get<T>(); }
    void Release(T& obj) { _pool->template Release<T>(obj); }

    bool IsInvalid() const override { return _isInvalid; }
    void Refresh() { _isInvalid = IsPoolReferenceInvalid(_pool.Get(), typeid(T)); }

    void Reflect(engine::Reflector& r) { ReflectPoolReference(r, _pool, _isInvalid, typeid(T)); }
};

} // namespace korvane::Pooling
