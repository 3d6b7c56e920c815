#pragma once
// Turns a transform (or its rigid body, in the physics step) from its rotation at activation to
// Euler angles, an angle offset, or a live source followed while it turns.
#include "engine/math/Types.h"
#include "korvane/Tweening/RotationAggregator.h"
#include "korvane/Tweening/SpaceMode.h"
#include "korvane/Tweening/TranslationTarget.h"
#include "korvane/Tweening/TweenModule.h"

namespace engine {
class Transform;
class Rigidbody;
} // namespace engine

namespace korvane::Tweening {

class RotationModule final : public TweenModule<RotationModule> {
public:
    static PooledModule<RotationModule> Get(TranslationTarget targetType, SpaceMode spaceMode,
                                            RotationAggregator rotationAggregator, bool useSlerp,
                                            bool relativeValues, engine::Transform* transformTarget,
                                            engine::Rigidbody* rigidbodyTarget);
    static PooledModule<RotationModule> Get(engine::Transform& target, RotationAggregator rotationAggregator,
                                            SpaceMode spaceMode = SpaceMode::World, bool useSlerp = true,
                                            bool relativeValues = false);
    static PooledModule<RotationModule> Get(engine::Rigidbody& target, RotationAggregator rotationAggregator,
                                            SpaceMode spaceMode = SpaceMode::World, bool useSlerp = true,
                                            bool relativeValues = false);

    bool RelativeValues() const override { return _relativeValues; }
    void OnUpdate(float tweenProgress) override;
    void CopyValuesTo(RotationModule& to) const override;
    void Reflect(engine::Reflector& r) override;

    bool _relativeValues = false;
    TranslationTarget _targetType = TranslationTarget::Transform;
    SpaceMode _spaceMode = SpaceMode::World;
    engine::Vector3 _eulerAngles{0, 0, 0};
    bool _useSlerp = false;
    engine::Ref<engine::Transform> _rotationSource;
    engine::Ref<engine::Transform> _transfromTarget;
    engine::Ref<engine::Rigidbody> _rigidbodyTarget;

protected:
    void Activate() override;

private:
    engine::Vector3 _fromEuler{0, 0, 0};
    engine::Quaternion _fromQuaternion{1, 0, 0, 0};
    RotationAggregator _rotationAggregator;
    bool _rotationAggregatorDefined = false;
    engine::Quaternion _localToWorld{1, 0, 0, 0};
};

} // namespace korvane::Tweening
