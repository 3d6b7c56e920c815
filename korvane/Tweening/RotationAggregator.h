#pragma once
// A rotation given as Euler angles in degrees, either fixed or read from a live source on every
// use (a transform's angles, or any function returning them).
#include "engine/core/Delegate.h"
#include "engine/math/Types.h"
#include "engine/reflect/Reflector.h"

namespace engine {
class Transform;
}

namespace korvane::Tweening {

class RotationAggregator {
public:
    using RotationGetter = engine::Delegate<engine::Vector3()>;

    RotationAggregator() = default;
    RotationAggregator(engine::Vector3 eulerAngles) : _staticValue(eulerAngles) {}
    // The rotation's Euler angles, each wrapped into 0..360.
    RotationAggregator(engine::Quaternion rotation);
    // Throws ArgumentNullException when the getter is empty.
    RotationAggregator(RotationGetter getter);
    // The transform's world angles, read on every use.
    RotationAggregator(engine::Transform& transform) : RotationAggregator(FromTransform(transform)) {}

    static RotationAggregator FromTransform(engine::Transform& transform);
    static RotationAggregator FromTransformLocal(engine::Transform& transform);

    engine::Vector3 VectorValue() const { return _isDynamic ? _dynamicValueGetter() : _staticValue; }
    engine::Quaternion QuaternionValue() const;
    operator engine::Vector3() const { return VectorValue(); }
    operator engine::Quaternion() const { return QuaternionValue(); }
    bool IsDynamic() const { return _isDynamic; }

    void Reflect(engine::Reflector& r) { r.Field("_staticValue", _staticValue); }

private:
    engine::Vector3 _staticValue{0, 0, 0};
    RotationGetter _dynamicValueGetter;
    bool _isDynamic = false;
};

} // namespace korvane::Tweening
