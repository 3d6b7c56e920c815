/*
 * Scales a transform in a straight line between two local scales. All Get overloads lead to the
 * first, which stores the settings. Activate then reads the current scale and fixes both ends, and
 * OnUpdate only blends between them, so changing _scale during a tween has no effect until the
 * next activation.
 */
#include "korvane/Tweening/ScaleModule.h"

#include "engine/reflect/MathReflection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "korvane/KorvaneRegistration.h"
#include "korvane/Tweening/BindBlackboardFieldAttribute.h"

namespace korvane::Tweening {

PooledModule<ScaleModule> ScaleModule::Get(ScaleAggregator scale, engine::Transform& target,
                                           bool relativeValues, Axis constraints) {
    PooledModule<ScaleModule> module = GetInstance();
    // Only the vector is kept, not the aggregator; a single number has already been spread over
    // all three axes.
    module->_scale = scale.Value();
    module->_target = &target;
    module->_relativeValues = relativeValues;
    module->_axisConstraints = constraints;
    return module;
}

PooledModule<ScaleModule> ScaleModule::Get(engine::Transform& target, ScaleAggregator scale,
                                           bool relativeValues, Axis constraints) {
    return Get(scale, target, relativeValues, constraints);
}

PooledModule<ScaleModule> ScaleModule::Get(ScaleAggregator scale, engine::GameObject& target,
                                           bool relativeValues, Axis constraints) {
    return Get(scale, target.transform(), relativeValues, constraints);
}

PooledModule<ScaleModule> ScaleModule::Get(engine::GameObject& target, ScaleAggregator scale,
                                           bool relativeValues, Axis constraints) {
    return Get(scale, target.transform(), relativeValues, constraints);
}

void ScaleModule::Activate() {
    _from = _target->localScale();
    // Relative scale is added, not multiplied: from 2 with a _scale of 0.5 the end is 2.5, not 1.
    _to = _relativeValues ? _from + _scale : _scale;
}

void ScaleModule::OnUpdate(float tweenProgress) {
    engine::Transform& target = *_target;
    // Progress is not clamped: from 2 to 2.5, progress 0.5 gives 2.25 and 1.2 gives 2.6. The
    // target's present scale is read again on each update for the constrained axes.
    target.SetLocalScale(KeepConstrainedAxes(_from + (_to - _from) * tweenProgress,
                                             target.localScale(), _axisConstraints));
}

// _from and _to are not copied, because Activate computes them from the copy's own target.
void ScaleModule::CopyValuesTo(ScaleModule& to) const {
    to._relativeValues = _relativeValues;
    to._axisConstraints = _axisConstraints;
    to._scale = _scale;
    to._target = _target;
}

void ScaleModule::Reflect(engine::Reflector& r) {
    r.Field("_relativeValues", _relativeValues);
    r.Field("_axisConstraints", _axisConstraints);
    r.Field("_scale", _scale);
    r.Field("_target", _target);
}

} // namespace korvane::Tweening

KORVANE_REGISTER_TYPE(korvane::Tweening::ScaleModule, korvane::Tweening::ITweenModule, Tweening,
                      korvane::Tweening::BlackboardBindings{{{"_target", "transformTarget"}}});
