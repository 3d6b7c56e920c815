/*
 * Turns a transform or rigid body, blending Euler angles for relative tweens and quaternions for
 * absolute ones. Activate captures the start in the matching form, along with the parent's
 * rotation and the aggregator. OnUpdate reads the end from that aggregator each time, blends, and
 * writes a local or world rotation. _relativeValues must therefore not change between the two
 * calls, or OnUpdate would start from a value that was not captured.
 */
#include "korvane/Tweening/RotationModule.h"

#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/MathReflection.h"
#include "engine/scene/Transform.h"
#include "korvane/KorvaneRegistration.h"
#include "korvane/Tweening/BindBlackboardFieldAttribute.h"

namespace korvane::Tweening {

PooledModule<RotationModule> RotationModule::Get(TranslationTarget targetType, SpaceMode spaceMode,
                                                 RotationAggregator rotationAggregator,
                                                 bool useSlerp, bool relativeValues,
                                                 engine::Transform* transformTarget,
                                                 engine::Rigidbody* rigidbodyTarget) {
    return Define(targetType, spaceMode, std::move(rotationAggregator), useSlerp, relativeValues,
                  transformTarget, rigidbodyTarget);
}

PooledModule<RotationModule> RotationModule::Get(engine::Transform& target,
                                                 RotationAggregator rotationAggregator,
                                                 SpaceMode spaceMode, bool useSlerp,
                                                 bool relativeValues) {
    return Get(TranslationTarget::Transform, spaceMode, std::move(rotationAggregator), useSlerp,
               relativeValues, &target, nullptr);
}

// Supplies both the body, which OnUpdate turns, and its transform, from which Activate reads the
// start and the parent.
PooledModule<RotationModule> RotationModule::Get(engine::Rigidbody& target,
                                                 RotationAggregator rotationAggregator,
                                                 SpaceMode spaceMode, bool useSlerp,
                                                 bool relativeValues) {
    return Get(TranslationTarget::Rigidbody, spaceMode, std::move(rotationAggregator), useSlerp,
               relativeValues, &target.transform(), &target);
}

void RotationModule::Activate() {
    const bool local = IsLocal();
    // Must come before MakeAggregator, which is given _eulerAngles. A set source overwrites
    // whatever angles were stored there.
    if (_rotationSource)
        _eulerAngles = local ? _rotationSource->localEulerAngles() : _rotationSource->eulerAngles();
    engine::Transform& target = *_transfromTarget;
    // Only the form that OnUpdate will use is refreshed; the other keeps its earlier value.
    if (_relativeValues)
        _fromEuler = local ? target.localEulerAngles() : target.eulerAngles();
    else
        _fromQuaternion = local ? target.localRotation() : target.rotation();
    // Stays as it was at activation, even if the parent turns later.
    _localToWorld =
        target.parent() != nullptr ? target.parent()->rotation() : engine::QuaternionIdentity();
    MakeAggregator(_rotationSource, _eulerAngles);
}

void RotationModule::OnUpdate(float tweenProgress) {
    engine::Quaternion value;
    if (_relativeValues) {
        // Adding angles keeps turns that a quaternion would lose. From y = 10 with an offset of
        // 720, the end is 730, and halfway without slerp is 370, so the target makes full turns. A
        // quaternion end would equal the start.
        engine::Vector3 to = _fromEuler + _aggregator.VectorValue();
        value = engine::Euler(_useSlerp ? engine::SlerpUnclamped(_fromEuler, to, tweenProgress)
                                        : engine::LerpUnclamped(_fromEuler, to, tweenProgress));
    } else {
        engine::Quaternion to = _aggregator.QuaternionValue();
        value = _useSlerp ? engine::SlerpUnclamped(_fromQuaternion, to, tweenProgress)
                          : engine::LerpUnclamped(_fromQuaternion, to, tweenProgress);
    }
    const bool local = IsLocal();
    if (_targetType == TranslationTarget::Rigidbody) {
        // MoveRotation takes a world rotation, so the parent's rotation is applied on the left of
        // a local one. A parent yaw of 90 and a local yaw of 30 give 120.
        _rigidbodyTarget->MoveRotation(local ? _localToWorld * value : value);
        return;
    }
    engine::Transform& target = *_transfromTarget;
    if (local)
        target.SetLocalRotation(value);
    else
        target.SetRotation(value);
}

// The start rotations and the parent rotation are left out, so the copy needs its own Activate
// before it is updated.
void RotationModule::CopyValuesTo(RotationModule& to) const {
    CopyTranslationTo(to);
    to._eulerAngles = _eulerAngles;
    to._rotationSource = _rotationSource;
}

void RotationModule::Reflect(engine::Reflector& r) {
    TranslationModule::Reflect(r);
    r.Field("_eulerAngles", _eulerAngles);
    r.Field("_rotationSource", _rotationSource);
}

} // namespace korvane::Tweening

KORVANE_REGISTER_TYPE(korvane::Tweening::RotationModule, korvane::Tweening::ITweenModule, Tweening,
                      korvane::Tweening::BlackboardBindings{
                          {{"_rotationSource", "rotationSource"},
                           {"_transfromTarget", "transformTarget"},
                           {"_rigidbodyTarget", "rigidbodyTarget"}}});
