#pragma once
// A rotation given as Euler angles in degrees, either fixed or read from a live source on every
// use (a transform's angles, or any function returning them).
#include "korvane/Tweening/VectorAggregator.h"

namespace korvane::Tweening {

class RotationAggregator : public VectorAggregator {
public:
    using RotationGetter = Getter;

    RotationAggregator() = default;
    RotationAggregator(engine::Vector3 eulerAngles) : VectorAggregator(eulerAngles) {}
    // The rotation's Euler angles, each wrapped into 0..360.
    RotationAggregator(engine::Quaternion rotation);
    // Throws ArgumentNullException when the getter is empty.
    RotationAggregator(RotationGetter getter) : VectorAggregator(std::move(getter)) {}
    // The transform's world angles, read on every use.
    RotationAggregator(engine::Transform& transform)
        : RotationAggregator(FromTransform(transform)) {}

    static RotationAggregator FromTransform(engine::Transform& transform);
    static RotationAggregator FromTransformLocal(engine::Transform& transform);

    engine::Vector3 VectorValue() const { return Read(); }
    engine::Quaternion QuaternionValue() const;
    operator engine::Vector3() const { return VectorValue(); }
    operator engine::Quaternion() const { return QuaternionValue(); }
};

} // namespace korvane::Tweening
