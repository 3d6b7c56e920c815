#pragma once
// The part position and rotation aggregators share: a vector that is either fixed or read from a
// live source on every use (a transform's value, or any function returning one).
#include "engine/core/Delegate.h"
#include "engine/math/Types.h"
#include "engine/reflect/Reflector.h"

namespace engine {
class Transform;
}

namespace korvane::Tweening {

class VectorAggregator {
public:
    using Getter = engine::Delegate<engine::Vector3()>;

    bool IsDynamic() const { return _isDynamic; }

    void Reflect(engine::Reflector& r) { r.Field("_staticValue", _staticValue); }

protected:
    VectorAggregator() = default;
    explicit VectorAggregator(engine::Vector3 value) : _staticValue(value) {}
    // Throws ArgumentNullException when the getter is empty.
    explicit VectorAggregator(Getter getter);

    engine::Vector3 Read() const { return _isDynamic ? _dynamicValueGetter() : _staticValue; }

    // Reads the transform's value with read on every use. The reference fails loudly when the
    // transform is destroyed while the aggregator still reads it.
    static Getter ReadFrom(engine::Transform& transform,
                           engine::Vector3 (engine::Transform::*read)() const);

private:
    engine::Vector3 _staticValue{0, 0, 0};
    Getter _dynamicValueGetter;
    bool _isDynamic = false;
};

} // namespace korvane::Tweening
