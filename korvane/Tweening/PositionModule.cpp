#include "korvane/Tweening/PositionModule.h"

#include "engine/math/Matrix.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/MathReflection.h"
#include "engine/reflect/TypeRegistry.h"
#include "korvane/Tweening/BindBlackboardFieldAttribute.h"
#include "engine/scene/Transform.h"

namespace korvane::Tweening {

PooledModule<PositionModule> PositionModule::Get(TranslationTarget targetType, SpaceMode spaceMode,
                                                 PositionAggregator positionAggregator, bool useSlerp,
                                                 bool relativeValues, Axis constraints,
                                                 engine::Transform* transformTarget,
                                                 engine::Rigidbody* rigidbodyTarget) {
    PooledModule<PositionModule> module = GetInstance();
    module->_targetType = targetType;
    module->_spaceMode = spaceMode;
    module->_positionAggregator = std::move(positionAggregator);
    module->_positionAggregatorDefined = true;
    module->_useSlerp = useSlerp;
    module->_relativeValues = relativeValues;
    module->_axisConstraints = constraints;
    module->_transfromTarget = transformTarget;
    module->_rigidbodyTarget = rigidbodyTarget;
    return module;
}

PooledModule<PositionModule> PositionModule::Get(engine::Transform& target, PositionAggregator positionAggregator,
                                                 SpaceMode spaceMode, bool useSlerp, bool relativeValues,
                                                 Axis constraints) {
    return Get(TranslationTarget::Transform, spaceMode, std::move(positionAggregator), useSlerp, relativeValues,
               constraints, &target, nullptr);
}

PooledModule<PositionModule> PositionModule::Get(engine::Rigidbody& target, PositionAggregator positionAggregator,
                                                 SpaceMode spaceMode, bool useSlerp, bool relativeValues) {
    return Get(TranslationTarget::Rigidbody, spaceMode, std::move(positionAggregator), useSlerp, relativeValues,
               Axis::None, &target.transform(), &target);
}

void PositionModule::Activate() {
    _localToWorld = engine::Matrix4x4Identity();
    engine::Transform& target = *_transfromTarget;
    _from = _spaceMode == SpaceMode::Local ? target.localPosition() : target.position();
    if (_targetType == TranslationTarget::Rigidbody && target.parent() != nullptr)
        _localToWorld = target.parent()->localToWorldMatrix();
    if (!_positionAggregatorDefined) {
        if (_positionSource)
            _positionAggregator = _spaceMode == SpaceMode::Local
                                      ? PositionAggregator::FromTransformLocal(*_positionSource.Get())
                                      : PositionAggregator::FromTransform(*_positionSource.Get());
        else
            _positionAggregator = PositionAggregator(_vector);
    }
}

engine::Vector3 PositionModule::To() const {
    return _relativeValues ? _from + _positionAggregator.Value() : _positionAggregator.Value();
}

void PositionModule::OnUpdate(float tweenProgress) {
    engine::Vector3 to = To();
    engine::Vector3 value = _useSlerp ? engine::SlerpUnclamped(_from, to, tweenProgress)
                                      : _from + (to - _from) * tweenProgress;
    if (_targetType == TranslationTarget::Rigidbody) {
        _rigidbodyTarget->MovePosition(_spaceMode == SpaceMode::Local ? engine::MultiplyPoint3x4(_localToWorld, value)
                                                                      : value);
        return;
    }
    engine::Transform& target = *_transfromTarget;
    if (_spaceMode == SpaceMode::Local)
        target.SetLocalPosition(KeepConstrainedAxes(value, target.localPosition(), _axisConstraints));
    else
        target.SetPosition(KeepConstrainedAxes(value, target.position(), _axisConstraints));
}

void PositionModule::CopyValuesTo(PositionModule& to) const {
    to._relativeValues = _relativeValues;
    to._targetType = _targetType;
    to._axisConstraints = _axisConstraints;
    to._spaceMode = _spaceMode;
    to._vector = _vector;
    to._useSlerp = _useSlerp;
    to._positionSource = _positionSource;
    to._transfromTarget = _transfromTarget;
    to._rigidbodyTarget = _rigidbodyTarget;
    to._positionAggregator = PositionAggregator();
    to._positionAggregatorDefined = false;
}

void PositionModule::Reflect(engine::Reflector& r) {
    r.Field("_relativeValues", _relativeValues);
    r.Field("_targetType", _targetType);
    r.Field("_axisConstraints", _axisConstraints);
    r.Field("_spaceMode", _spaceMode);
    r.Field("_vector", _vector);
    r.Field("_useSlerp", _useSlerp);
    r.Field("_positionSource", _positionSource);
    r.Field("_transfromTarget", _transfromTarget);
    r.Field("_rigidbodyTarget", _rigidbodyTarget);
}

} // namespace korvane::Tweening

ENGINE_REGISTER_TYPE(korvane::Tweening::PositionModule, korvane::Tweening::ITweenModule, "PositionModule",
                     "korvane.Tweening.Runtime.PositionModule", "korvane.Tweening.Runtime",
                     korvane::Tweening::BlackboardBindings{{
                         {"_positionSource", "positionSource"},
                         {"_transfromTarget", "transformTarget"},
                         {"_rigidbodyTarget", "rigidbodyTarget"}}});
