#include "korvane/Tweening/RotationModule.h"

#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/MathReflection.h"
#include "engine/reflect/TypeRegistry.h"
#include "korvane/Tweening/BindBlackboardFieldAttribute.h"
#include "engine/scene/Transform.h"

namespace korvane::Tweening {

PooledModule<RotationModule> RotationModule::Get(TranslationTarget targetType, SpaceMode spaceMode,
                                                 RotationAggregator rotationAggregator, bool useSlerp,
                                                 bool relativeValues, engine::Transform* transformTarget,
                                                 engine::Rigidbody* rigidbodyTarget) {
    PooledModule<RotationModule> module = GetInstance();
    module->_targetType = targetType;
    module->_spaceMode = spaceMode;
    module->_rotationAggregator = std::move(rotationAggregator);
    module->_rotationAggregatorDefined = true;
    module->_useSlerp = useSlerp;
    module->_relativeValues = relativeValues;
    module->_transfromTarget = transformTarget;
    module->_rigidbodyTarget = rigidbodyTarget;
    return module;
}

PooledModule<RotationModule> RotationModule::Get(engine::Transform& target, RotationAggregator rotationAggregator,
                                                 SpaceMode spaceMode, bool useSlerp, bool relativeValues) {
    return Get(TranslationTarget::Transform, spaceMode, std::move(rotationAggregator), useSlerp, relativeValues,
               &target, nullptr);
}

PooledModule<RotationModule> RotationModule::Get(engine::Rigidbody& target, RotationAggregator rotationAggregator,
                                                 SpaceMode spaceMode, bool useSlerp, bool relativeValues) {
    return Get(TranslationTarget::Rigidbody, spaceMode, std::move(rotationAggregator), useSlerp, relativeValues,
               &target.transform(), &target);
}

void RotationModule::Activate() {
    const bool local = _spaceMode == SpaceMode::Local;
    if (_rotationSource)
        _eulerAngles = local ? _rotationSource->localEulerAngles() : _rotationSource->eulerAngles();
    engine::Transform& target = *_transfromTarget;
    if (_relativeValues)
        _fromEuler = local ? target.localEulerAngles() : target.eulerAngles();
    else
        _fromQuaternion = local ? target.localRotation() : target.rotation();
    _localToWorld = target.parent() != nullptr ? target.parent()->rotation() : engine::QuaternionIdentity();
    if (!_rotationAggregatorDefined) {
        if (_rotationSource)
            _rotationAggregator = local ? RotationAggregator::FromTransformLocal(*_rotationSource.Get())
                                        : RotationAggregator::FromTransform(*_rotationSource.Get());
        else
            _rotationAggregator = RotationAggregator(_eulerAngles);
    }
}

void RotationModule::OnUpdate(float tweenProgress) {
    engine::Quaternion value;
    if (_relativeValues) {
        engine::Vector3 to = _fromEuler + _rotationAggregator.VectorValue();
        value = engine::Euler(_useSlerp ? engine::SlerpUnclamped(_fromEuler, to, tweenProgress)
                                        : engine::LerpUnclamped(_fromEuler, to, tweenProgress));
    } else {
        engine::Quaternion to = _rotationAggregator.QuaternionValue();
        value = _useSlerp ? engine::SlerpUnclamped(_fromQuaternion, to, tweenProgress)
                          : engine::LerpUnclamped(_fromQuaternion, to, tweenProgress);
    }
    const bool local = _spaceMode == SpaceMode::Local;
    if (_targetType == TranslationTarget::Rigidbody) {
        _rigidbodyTarget->MoveRotation(local ? _localToWorld * value : value);
        return;
    }
    engine::Transform& target = *_transfromTarget;
    if (local)
        target.SetLocalRotation(value);
    else
        target.SetRotation(value);
}

void RotationModule::CopyValuesTo(RotationModule& to) const {
    to._relativeValues = _relativeValues;
    to._targetType = _targetType;
    to._spaceMode = _spaceMode;
    to._eulerAngles = _eulerAngles;
    to._useSlerp = _useSlerp;
    to._rotationSource = _rotationSource;
    to._transfromTarget = _transfromTarget;
    to._rigidbodyTarget = _rigidbodyTarget;
    to._rotationAggregator = RotationAggregator();
    to._rotationAggregatorDefined = false;
}

void RotationModule::Reflect(engine::Reflector& r) {
    r.Field("_relativeValues", _relativeValues);
    r.Field("_targetType", _targetType);
    r.Field("_spaceMode", _spaceMode);
    r.Field("_eulerAngles", _eulerAngles);
    r.Field("_useSlerp", _useSlerp);
    r.Field("_rotationSource", _rotationSource);
    r.Field("_transfromTarget", _transfromTarget);
    r.Field("_rigidbodyTarget", _rigidbodyTarget);
}

} // namespace korvane::Tweening

ENGINE_REGISTER_TYPE(korvane::Tweening::RotationModule, korvane::Tweening::ITweenModule, "RotationModule",
                     "korvane.Tweening.Runtime.RotationModule", "korvane.Tweening.Runtime",
                     korvane::Tweening::BlackboardBindings{{
                         {"_rotationSource", "rotationSource"},
                         {"_transfromTarget", "transformTarget"},
                         {"_rigidbodyTarget", "rigidbodyTarget"}}});
