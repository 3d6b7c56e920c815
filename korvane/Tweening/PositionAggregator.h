#pragma once
// A position given either as a fixed vector or as a live source read on every use (a transform's
// position, or any function returning one).
#include "korvane/Tweening/VectorAggregator.h"

namespace korvane::Tweening {

class PositionAggregator : public VectorAggregator {
public:
    using PositionGetter = Getter;

    PositionAggregator() = default;
    PositionAggregator(engine::Vector3 value) : VectorAggregator(value) {}
    // Throws ArgumentNullException when the getter is empty.
    PositionAggregator(PositionGetter getter) : VectorAggregator(std::move(getter)) {}
    // The transform's world position, read on every use.
    PositionAggregator(engine::Transform& transform)
        : PositionAggregator(FromTransform(transform)) {}

    static PositionAggregator FromTransform(engine::Transform& transform);
    static PositionAggregator FromTransformLocal(engine::Transform& transform);

    engine::Vector3 Value() const { return Read(); }
    operator engine::Vector3() const { return Value(); }
};

} // namespace korvane::Tweening
