/*
 * Keeps a pool reference's invalid flag in step with the pool it points to. ReflectPoolReference
 * first offers the raw reference to the reflector and, if that is not taken, hands over a
 * PoolSlot, which recomputes the flag whenever a value is set. Both rely on IsPoolReferenceInvalid
 * for the rule.
 */
#include "korvane/Pooling/PoolObjectReference.h"

#include <memory>

namespace korvane::Pooling {

namespace {

// The `_pool` field: setting it (when a load resolves the reference) recomputes the flag.
class PoolSlot final : public engine::RefSlot {
public:
    PoolSlot(engine::Ref<UniversalPoolObject>& pool, bool& isInvalid,
             const std::type_info& elementType)
        : _pool(pool), _isInvalid(isInvalid), _elementType(elementType) {}

    const std::type_info& TargetType() const override { return typeid(UniversalPoolObject); }
    engine::Object* Get() const override { return _pool.Get(); }
    bool Accepts(const engine::Object* object) const override {
        return !object || dynamic_cast<const UniversalPoolObject*>(object);
    }
    bool Set(engine::Object* object) override {
        // A refused object leaves the reference and the flag as they were. Null is accepted and
        // empties the reference.
        if (!Accepts(object)) return false;
        _pool = engine::Ref<UniversalPoolObject>(dynamic_cast<UniversalPoolObject*>(object));
        _isInvalid = IsPoolReferenceInvalid(_pool.Get(), _elementType);
        return true;
    }
    // The clone writes to the same fields, so it can still set them after the local slot in
    // ReflectPoolReference is gone.
    std::unique_ptr<engine::RefSlot> Clone() const override {
        return std::make_unique<PoolSlot>(_pool, _isInvalid, _elementType);
    }

private:
    // These refer to the owner's fields, so a slot or clone must not be used after that owner is
    // destroyed.
    engine::Ref<UniversalPoolObject>& _pool;
    bool& _isInvalid;
    const std::type_info& _elementType;
};

} // namespace

bool IsPoolReferenceInvalid(UniversalPoolObject* pool, const std::type_info& elementType) {
    // An empty reference is not flagged.
    if (!pool) return false;
    const engine::TypeInfo* target = pool->GetTargetType();
    return !target || !target->IsA(elementType);
}

void ReflectPoolReference(engine::Reflector& r, engine::Ref<UniversalPoolObject>& pool,
                          bool& isInvalid, const std::type_info& elementType) {
    // When saving, the flag is worked out before it is written below, so the stored value matches
    // the pool.
    if (!r.Reading()) isInvalid = IsPoolReferenceInvalid(pool.Get(), elementType);
    if (!r.Intercept("_pool", &pool, typeid(pool))) {
        PoolSlot slot(pool, isInvalid, elementType);
        r.Reference("_pool", slot);
    }
    r.Field("_isInvalid", isInvalid);
    // A stored flag is never trusted; a reference resolved later sets it again through the slot.
    if (r.Reading()) isInvalid = IsPoolReferenceInvalid(pool.Get(), elementType);
}

} // namespace korvane::Pooling
