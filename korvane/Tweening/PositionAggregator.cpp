#include "korvane/Tweening/PositionAggregator.h"

#include "engine/core/Exception.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace korvane::Tweening {

PositionAggregator::PositionAggregator(PositionGetter getter)
    : _dynamicValueGetter(std::move(getter)), _isDynamic(true) {
    if (!_dynamicValueGetter) throw engine::ArgumentNullException("Dynamic value getter can't be null");
}

// The reference fails loudly when the source is destroyed while the aggregator still reads it.
PositionAggregator PositionAggregator::FromTransform(engine::Transform& transform) {
    return PositionAggregator(PositionGetter([source = engine::Ref<engine::Transform>(&transform)] {
        return source->position();
    }));
}

PositionAggregator PositionAggregator::FromTransformLocal(engine::Transform& transform) {
    return PositionAggregator(PositionGetter([source = engine::Ref<engine::Transform>(&transform)] {
        return source->localPosition();
    }));
}

} // namespace korvane::Tweening
