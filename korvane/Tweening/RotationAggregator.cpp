#include "korvane/Tweening/RotationAggregator.h"

#include "engine/core/Exception.h"
#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Transform.h"

namespace korvane::Tweening {

namespace {
engine::Vector3 WrappedAngles(engine::Quaternion rotation) {
    engine::Vector3 angles = engine::EulerAngles(rotation);
    return {engine::Mathf::Repeat(angles.x, 360), engine::Mathf::Repeat(angles.y, 360),
            engine::Mathf::Repeat(angles.z, 360)};
}
} // namespace

RotationAggregator::RotationAggregator(engine::Quaternion rotation) : _staticValue(WrappedAngles(rotation)) {}

RotationAggregator::RotationAggregator(RotationGetter getter)
    : _dynamicValueGetter(std::move(getter)), _isDynamic(true) {
    if (!_dynamicValueGetter) throw engine::ArgumentNullException("Dynamic value getter can't be null");
}

engine::Quaternion RotationAggregator::QuaternionValue() const { return engine::Euler(VectorValue()); }

RotationAggregator RotationAggregator::FromTransform(engine::Transform& transform) {
    return RotationAggregator(RotationGetter([source = engine::Ref<engine::Transform>(&transform)] {
        return source->eulerAngles();
    }));
}

RotationAggregator RotationAggregator::FromTransformLocal(engine::Transform& transform) {
    return RotationAggregator(RotationGetter([source = engine::Ref<engine::Transform>(&transform)] {
        return source->localEulerAngles();
    }));
}

} // namespace korvane::Tweening
