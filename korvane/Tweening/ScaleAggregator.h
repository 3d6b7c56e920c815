#pragma once
// A scale given as a vector, or as one number for all three axes.
#include "engine/math/Types.h"
#include "engine/reflect/Reflector.h"

namespace korvane::Tweening {

class ScaleAggregator {
public:
    ScaleAggregator() = default;
    ScaleAggregator(engine::Vector3 value) : _value(value) {}
    ScaleAggregator(float uniform) : _value(uniform, uniform, uniform) {}

    engine::Vector3 Value() const { return _value; }
    operator engine::Vector3() const { return _value; }

    void Reflect(engine::Reflector& r) { r.Field("_value", _value); }

private:
    engine::Vector3 _value{0, 0, 0};
};

} // namespace korvane::Tweening
