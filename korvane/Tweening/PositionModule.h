#pragma once
// Moves a transform (or its rigid body, in the physics step) from where it is at activation to a
// position, an offset, or a live source followed while it moves.
#include "engine/math/Types.h"
#include "korvane/Tweening/Axis.h"
#include "korvane/Tweening/PositionAggregator.h"
#include "korvane/Tweening/SpaceMode.h"
#include "korvane/Tweening/TranslationTarget.h"
#include "korvane/Tweening/TweenModule.h"

namespace engine {
class Transform;
class Rigidbody;
} // namespace engine

namespace korvane::Tweening {

class PositionModule final : public TweenModule<PositionModule> {
public:
    static PooledModule<PositionModule> Get(TranslationTarget targetType, SpaceMode spaceMode,
                                            PositionAggregator positionAggregator, bool useSlerp,
                                            bool relativeValues, Axis constraints,
                                            engine::Transform* transformTarget, engine::Rigidbody* rigidbodyTarget);
    static PooledModule<PositionModule> Get(engine::Transform& target, PositionAggregator positionAggregator,
                                            SpaceMode spaceMode = SpaceMode::World, bool useSlerp = false,
                                            bool relativeValues = false, Axis constraints = Axis::None);
    static PooledModule<PositionModule> Get(engine::Rigidbody& target, PositionAggregator positionAggregator,
                                            SpaceMode spaceMode = SpaceMode::World, bool useSlerp = false,
                                            bool relativeValues = false);

    bool RelativeValues() const override { return _relativeValues; }
    void OnUpdate(float tweenProgress) override;
    void CopyValuesTo(PositionModule& to) const override;
    void Reflect(engine::Reflector& r) override;

    bool _relativeValues = false;
    TranslationTarget _targetType = TranslationTarget::Transform;
    Axis _axisConstraints = Axis::None;
    SpaceMode _spaceMode = SpaceMode::World;
    engine::Vector3 _vector{0, 0, 0};
    bool _useSlerp = false;
    engine::Ref<engine::Transform> _positionSource;
    engine::Ref<engine::Transform> _transfromTarget;
    engine::Ref<engine::Rigidbody> _rigidbodyTarget;

protected:
    void Activate() override;

private:
    engine::Vector3 To() const;

    engine::Vector3 _from{0, 0, 0};
    PositionAggregator _positionAggregator;
    bool _positionAggregatorDefined = false;
    engine::Matrix4x4 _localToWorld{1.0f};
};

} // namespace korvane::Tweening
