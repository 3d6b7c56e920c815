#pragma once
// A position given either as a fixed vector or as a live source read on every use (a transform's
// position, or any function returning one).
#include "engine/core/Delegate.h"
#include "engine/math/Types.h"
#include "engine/reflect/Reflector.h"

namespace engine {
class Transform;
}

namespace korvane::Tweening {

class PositionAggregator {
public:
    using PositionGetter = engine::Delegate<engine::Vector3()>;

    PositionAggregator() = default;
    PositionAggregator(engine::Vector3 value) : _staticValue(value) {}
    // Throws ArgumentNullException when the getter is empty.
    PositionAggregator(PositionGetter getter);
    // The transform's world position, read on every use.
    PositionAggregator(engine::Transform& transform) : PositionAggregator(FromTransform(transform)) {}

    static PositionAggregator FromTransform(engine::Transform& transform);
    static PositionAggregator FromTransformLocal(engine::Transform& transform);

    engine::Vector3 Value() const { return _isDynamic ? _dynamicValueGetter() : _staticValue; }
    operator engine::Vector3() const { return Value(); }
    bool IsDynamic() const { return _isDynamic; }

    void Reflect(engine::Reflector& r) { r.Field("_staticValue", _staticValue); }

private:
    engine::Vector3 _staticValue{0, 0, 0};
    PositionGetter _dynamicValueGetter;
    bool _isDynamic = false;
};

} // namespace korvane::Tweening
