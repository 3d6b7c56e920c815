/*
 * Builds live position sources by handing ReadFrom a transform and one of its position getters,
 * world or local, and wrapping what it returns.
 */
#include "korvane/Tweening/PositionAggregator.h"

#include "engine/scene/Transform.h"

namespace korvane::Tweening {

PositionAggregator PositionAggregator::FromTransform(engine::Transform& transform) {
    return PositionAggregator(ReadFrom(transform, &engine::Transform::position));
}

PositionAggregator PositionAggregator::FromTransformLocal(engine::Transform& transform) {
    return PositionAggregator(ReadFrom(transform, &engine::Transform::localPosition));
}

} // namespace korvane::Tweening
