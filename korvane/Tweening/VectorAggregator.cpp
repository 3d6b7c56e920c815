/*
 * Sets up the live-source form of the aggregator, whose stored getter is called again on each
 * Read.
 */
#include "korvane/Tweening/VectorAggregator.h"

#include "engine/core/Exception.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace korvane::Tweening {

VectorAggregator::VectorAggregator(Getter getter)
    : _dynamicValueGetter(std::move(getter)), _isDynamic(true) {
    // Tests the member, because the parameter has already been moved from.
    if (!_dynamicValueGetter)
        throw engine::ArgumentNullException("Dynamic value getter can't be null");
}

VectorAggregator::Getter VectorAggregator::ReadFrom(engine::Transform& transform,
                                                    engine::Vector3 (engine::Transform::*read)()
                                                        const) {
    // Keeping the member pointer beside the reference lets one lambda serve different const
    // getters.
    return Getter([source = engine::Ref<engine::Transform>(&transform), read] {
        return ((*source).*read)();
    });
}

} // namespace korvane::Tweening
