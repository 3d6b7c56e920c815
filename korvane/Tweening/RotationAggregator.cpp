/*
 * Converts between quaternions and the Euler angles the aggregator stores, and builds live angle
 * sources from a transform's world or local angles.
 */
#include "korvane/Tweening/RotationAggregator.h"

#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Transform.h"

namespace korvane::Tweening {

namespace {
// Repeat maps each angle into the range from 0 up to, but not including, 360: -90 becomes 270 and
// 360 becomes 0.
engine::Vector3 WrappedAngles(engine::Quaternion rotation) {
    engine::Vector3 angles = engine::EulerAngles(rotation);
    return {engine::Mathf::Repeat(angles.x, 360), engine::Mathf::Repeat(angles.y, 360),
            engine::Mathf::Repeat(angles.z, 360)};
}
} // namespace

RotationAggregator::RotationAggregator(engine::Quaternion rotation)
    : VectorAggregator(WrappedAngles(rotation)) {}

// Rebuilt from the angles on each call, even when the aggregator was made from a quaternion.
engine::Quaternion RotationAggregator::QuaternionValue() const {
    return engine::Euler(VectorValue());
}

RotationAggregator RotationAggregator::FromTransform(engine::Transform& transform) {
    return RotationAggregator(ReadFrom(transform, &engine::Transform::eulerAngles));
}

RotationAggregator RotationAggregator::FromTransformLocal(engine::Transform& transform) {
    return RotationAggregator(ReadFrom(transform, &engine::Transform::localEulerAngles));
}

} // namespace korvane::Tweening
