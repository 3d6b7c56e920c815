/*
 * Keeps a rotation tween's settings apart from the state captured when it starts. The public
 * fields, together with those of the base class, are what is copied and reflected. The private
 * ones are set by Activate and read by OnUpdate, and only one of the two start rotations is in use
 * for a given activation.
 */
#pragma once
// Turns a transform (or its rigid body, in the physics step) from its rotation at activation to
// Euler angles, an angle offset, or a live source followed while it turns.
#include "engine/math/Types.h"
#include "korvane/Tweening/RotationAggregator.h"
#include "korvane/Tweening/TranslationModule.h"

namespace korvane::Tweening {

class RotationModule final : public TranslationModule<RotationModule, RotationAggregator> {
public:
    // transformTarget is required even for a rigid body, since activation reads from it.
    static PooledModule<RotationModule> Get(TranslationTarget targetType, SpaceMode spaceMode,
                                            RotationAggregator rotationAggregator, bool useSlerp,
                                            bool relativeValues, engine::Transform* transformTarget,
                                            engine::Rigidbody* rigidbodyTarget);
    // Slerp is on by default here, unlike in PositionModule.
    static PooledModule<RotationModule> Get(engine::Transform& target,
                                            RotationAggregator rotationAggregator,
                                            SpaceMode spaceMode = SpaceMode::World,
                                            bool useSlerp = true, bool relativeValues = false);
    static PooledModule<RotationModule> Get(engine::Rigidbody& target,
                                            RotationAggregator rotationAggregator,
                                            SpaceMode spaceMode = SpaceMode::World,
                                            bool useSlerp = true, bool relativeValues = false);

    void OnUpdate(float tweenProgress) override;
    void CopyValuesTo(RotationModule& to) const override;
    void Reflect(engine::Reflector& r) override;

    // Degrees: the end angles, or the offset when relative. Replaced at activation by the source's
    // angles if a source is set.
    engine::Vector3 _eulerAngles{0, 0, 0};
    engine::Ref<engine::Transform> _rotationSource;

protected:
    void Activate() override;

private:
    engine::Vector3 _fromEuler{0, 0, 0};
    engine::Quaternion _fromQuaternion{1, 0, 0, 0};
    // Despite the matrix-like name, this is the parent's world rotation, or identity without a
    // parent.
    engine::Quaternion _localToWorld{1, 0, 0, 0};
};

} // namespace korvane::Tweening
