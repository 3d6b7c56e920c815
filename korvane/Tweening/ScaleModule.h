/*
 * Describes a scale tween by its settings and the two end scales derived from them. The Get
 * overloads differ only in argument order and in taking a transform or a game object. Activate
 * must run before OnUpdate, since it alone fills the private end scales.
 */
#pragma once
// Scales a transform from its local scale at activation to a scale, or by an added amount.
#include "engine/math/Types.h"
#include "korvane/Tweening/Axis.h"
#include "korvane/Tweening/ScaleAggregator.h"
#include "korvane/Tweening/TweenModule.h"

namespace engine {
class Transform;
class GameObject;
} // namespace engine

namespace korvane::Tweening {

class ScaleModule final : public TweenModule<ScaleModule> {
public:
    static PooledModule<ScaleModule> Get(ScaleAggregator scale, engine::Transform& target,
                                         bool relativeValues = false,
                                         Axis constraints = Axis::None);
    static PooledModule<ScaleModule> Get(engine::Transform& target, ScaleAggregator scale,
                                         bool relativeValues = false,
                                         Axis constraints = Axis::None);
    // A game object stands for its transform, which is what the module stores.
    static PooledModule<ScaleModule> Get(ScaleAggregator scale, engine::GameObject& target,
                                         bool relativeValues = false,
                                         Axis constraints = Axis::None);
    static PooledModule<ScaleModule> Get(engine::GameObject& target, ScaleAggregator scale,
                                         bool relativeValues = false,
                                         Axis constraints = Axis::None);

    bool RelativeValues() const override { return _relativeValues; }
    void OnUpdate(float tweenProgress) override;
    void CopyValuesTo(ScaleModule& to) const override;
    void Reflect(engine::Reflector& r) override;

    bool _relativeValues = false;
    Axis _axisConstraints = Axis::None;
    // The end scale, or the amount added to the start when relative. Left at zero, an absolute
    // tween shrinks the target to nothing and a relative one leaves its scale unchanged.
    engine::Vector3 _scale{0, 0, 0};
    engine::Ref<engine::Transform> _target;

protected:
    void Activate() override;

private:
    engine::Vector3 _from{0, 0, 0};
    // Computed once per activation, so it does not follow later changes to _scale.
    engine::Vector3 _to{0, 0, 0};
};

} // namespace korvane::Tweening
