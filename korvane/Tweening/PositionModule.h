/*
 * Holds the settings and the captured start of a position tween. The public fields are the ones
 * that are copied and reflected, while the private ones are filled by Activate and mean nothing
 * before it. Each Get overload supplies the settings, and OnUpdate combines them with the captured
 * start.
 */
#pragma once
// Moves a transform (or its rigid body, in the physics step) from where it is at activation to a
// position, an offset, or a live source followed while it moves.
#include "engine/math/Types.h"
#include "korvane/Tweening/Axis.h"
#include "korvane/Tweening/PositionAggregator.h"
#include "korvane/Tweening/TranslationModule.h"

namespace korvane::Tweening {

class PositionModule final : public TranslationModule<PositionModule, PositionAggregator> {
public:
    // The transform is needed for both target types, because activation reads the start position
    // from it; the rigid body may be null when targetType is Transform.
    static PooledModule<PositionModule> Get(TranslationTarget targetType, SpaceMode spaceMode,
                                            PositionAggregator positionAggregator, bool useSlerp,
                                            bool relativeValues, Axis constraints,
                                            engine::Transform* transformTarget,
                                            engine::Rigidbody* rigidbodyTarget);
    static PooledModule<PositionModule> Get(engine::Transform& target,
                                            PositionAggregator positionAggregator,
                                            SpaceMode spaceMode = SpaceMode::World,
                                            bool useSlerp = false, bool relativeValues = false,
                                            Axis constraints = Axis::None);
    static PooledModule<PositionModule> Get(engine::Rigidbody& target,
                                            PositionAggregator positionAggregator,
                                            SpaceMode spaceMode = SpaceMode::World,
                                            bool useSlerp = false, bool relativeValues = false);

    void OnUpdate(float tweenProgress) override;
    void CopyValuesTo(PositionModule& to) const override;
    void Reflect(engine::Reflector& r) override;

    // Used only when a transform is moved; rigid body updates ignore it.
    Axis _axisConstraints = Axis::None;
    // An end position, or an offset from the start when values are relative.
    engine::Vector3 _vector{0, 0, 0};
    engine::Ref<engine::Transform> _positionSource;

protected:
    void Activate() override;

private:
    engine::Vector3 To() const;

    engine::Vector3 _from{0, 0, 0};
    // Parent's local-to-world matrix at activation, used for rigid bodies in local space; identity
    // when there is no parent.
    engine::Matrix4x4 _localToWorld{1.0f};
};

} // namespace korvane::Tweening
