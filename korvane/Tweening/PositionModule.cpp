/*
 * Moves a transform or rigid body between a start position and an end position that is worked out
 * anew on each update. Every Get ends in the longest overload, which fills a module through
 * Define. Activate must run before OnUpdate, because it captures the start, the parent matrix and
 * the aggregator that To reads. OnUpdate then blends from start to end and writes the result to
 * the kind of target chosen by _targetType.
 */
#include "korvane/Tweening/PositionModule.h"

#include "engine/math/Matrix.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/MathReflection.h"
#include "engine/scene/Transform.h"
#include "korvane/KorvaneRegistration.h"
#include "korvane/Tweening/BindBlackboardFieldAttribute.h"

namespace korvane::Tweening {

PooledModule<PositionModule> PositionModule::Get(TranslationTarget targetType, SpaceMode spaceMode,
                                                 PositionAggregator positionAggregator,
                                                 bool useSlerp, bool relativeValues,
                                                 Axis constraints,
                                                 engine::Transform* transformTarget,
                                                 engine::Rigidbody* rigidbodyTarget) {
    PooledModule<PositionModule> module =
        Define(targetType, spaceMode, std::move(positionAggregator), useSlerp, relativeValues,
               transformTarget, rigidbodyTarget);
    // Define takes no constraints, so they are set on the module it returns.
    module->_axisConstraints = constraints;
    return module;
}

PooledModule<PositionModule> PositionModule::Get(engine::Transform& target,
                                                 PositionAggregator positionAggregator,
                                                 SpaceMode spaceMode, bool useSlerp,
                                                 bool relativeValues, Axis constraints) {
    return Get(TranslationTarget::Transform, spaceMode, std::move(positionAggregator), useSlerp,
               relativeValues, constraints, &target, nullptr);
}

// Passes the body's transform as well, since Activate reads the start position and the parent from
// it. Constraints are fixed at None because the rigid body branch of OnUpdate does not apply them.
PooledModule<PositionModule> PositionModule::Get(engine::Rigidbody& target,
                                                 PositionAggregator positionAggregator,
                                                 SpaceMode spaceMode, bool useSlerp,
                                                 bool relativeValues) {
    return Get(TranslationTarget::Rigidbody, spaceMode, std::move(positionAggregator), useSlerp,
               relativeValues, Axis::None, &target.transform(), &target);
}

void PositionModule::Activate() {
    // Reset first, so that a matrix from an earlier activation cannot remain when the target has
    // no parent.
    _localToWorld = engine::Matrix4x4Identity();
    engine::Transform& target = *_transfromTarget;
    _from = IsLocal() ? target.localPosition() : target.position();
    // The matrix is a snapshot: a parent that moves after activation does not change it.
    if (_targetType == TranslationTarget::Rigidbody && target.parent() != nullptr)
        _localToWorld = target.parent()->localToWorldMatrix();
    MakeAggregator(_positionSource, _vector);
}

// Reads the aggregator on each call, which lets a live source move the end point mid-tween. With
// _from at x = 1 and a value of 2, the end is 3 when relative and 2 otherwise.
engine::Vector3 PositionModule::To() const {
    return _relativeValues ? _from + _aggregator.Value() : _aggregator.Value();
}

void PositionModule::OnUpdate(float tweenProgress) {
    engine::Vector3 to = To();
    // Progress is not clamped, so values above 1 overshoot: from 1 to 3 at progress 1.5 gives 4 on
    // the straight path.
    engine::Vector3 value = _useSlerp ? engine::SlerpUnclamped(_from, to, tweenProgress)
                                      : _from + (to - _from) * tweenProgress;
    if (_targetType == TranslationTarget::Rigidbody) {
        // MovePosition expects world space, so a local value goes through the parent's matrix.
        // Under an unrotated, unscaled parent at x = 10, local x = 2 becomes 12.
        _rigidbodyTarget->MovePosition(IsLocal() ? engine::MultiplyPoint3x4(_localToWorld, value)
                                                 : value);
        return;
    }
    engine::Transform& target = *_transfromTarget;
    if (IsLocal())
        target.SetLocalPosition(
            KeepConstrainedAxes(value, target.localPosition(), _axisConstraints));
    else
        target.SetPosition(KeepConstrainedAxes(value, target.position(), _axisConstraints));
}

// Copies settings only; _from and _localToWorld are rewritten when the copy is activated.
void PositionModule::CopyValuesTo(PositionModule& to) const {
    CopyTranslationTo(to);
    to._axisConstraints = _axisConstraints;
    to._vector = _vector;
    to._positionSource = _positionSource;
}

void PositionModule::Reflect(engine::Reflector& r) {
    TranslationModule::Reflect(r);
    r.Field("_axisConstraints", _axisConstraints);
    r.Field("_vector", _vector);
    r.Field("_positionSource", _positionSource);
}

} // namespace korvane::Tweening

KORVANE_REGISTER_TYPE(korvane::Tweening::PositionModule, korvane::Tweening::ITweenModule, Tweening,
                      korvane::Tweening::BlackboardBindings{
                          {{"_positionSource", "positionSource"},
                           {"_transfromTarget", "transformTarget"},
                           {"_rigidbodyTarget", "rigidbodyTarget"}}});
