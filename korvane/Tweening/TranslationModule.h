#pragma once
// The part position and rotation modules share: what they move (a transform, or its rigid body
// through the physics step), in which space, whether they slerp and add to the start value, and
// the aggregator that gives the value to move to. The factory's aggregator is kept; a module made
// from data or copied makes its own at activation, from a live source or from its fixed value.
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/reflect/Reflector.h"
#include "korvane/Tweening/SpaceMode.h"
#include "korvane/Tweening/TranslationTarget.h"
#include "korvane/Tweening/TweenModule.h"

#include <utility>

namespace engine {
class Transform;
class Rigidbody;
} // namespace engine

namespace korvane::Tweening {

template <class Module, class Aggregator> class TranslationModule : public TweenModule<Module> {
public:
    bool RelativeValues() const override { return _relativeValues; }

    // Only the shared fields; a module adds its own after them. Defined for the two modules in
    // TranslationModule.cpp, where the targets' types are complete.
    void Reflect(engine::Reflector& r) override;

    bool _relativeValues = false;
    TranslationTarget _targetType = TranslationTarget::Transform;
    SpaceMode _spaceMode = SpaceMode::World;
    bool _useSlerp = false;
    engine::Ref<engine::Transform> _transfromTarget;
    engine::Ref<engine::Rigidbody> _rigidbodyTarget;

protected:
    // A pooled module with the shared part set and the factory's aggregator.
    static PooledModule<Module> Define(TranslationTarget targetType, SpaceMode spaceMode,
                                       Aggregator aggregator, bool useSlerp, bool relativeValues,
                                       engine::Transform* transformTarget,
                                       engine::Rigidbody* rigidbodyTarget) {
        PooledModule<Module> module = Module::GetInstance();
        module->_targetType = targetType;
        module->_spaceMode = spaceMode;
        module->_aggregator = std::move(aggregator);
        module->_aggregatorDefined = true;
        module->_useSlerp = useSlerp;
        module->_relativeValues = relativeValues;
        module->_transfromTarget = transformTarget;
        module->_rigidbodyTarget = rigidbodyTarget;
        return module;
    }

    // The shared definition; the copy makes its aggregator at activation, as one read from data
    // does.
    void CopyTranslationTo(TranslationModule& to) const {
        to._relativeValues = _relativeValues;
        to._targetType = _targetType;
        to._spaceMode = _spaceMode;
        to._useSlerp = _useSlerp;
        to._transfromTarget = _transfromTarget;
        to._rigidbodyTarget = _rigidbodyTarget;
        to._aggregator = Aggregator();
        to._aggregatorDefined = false;
    }

    // Unless the factory gave one: the source's value read on every use (local or world, as the
    // module's space), else the fixed value.
    void MakeAggregator(const engine::Ref<engine::Transform>& source, engine::Vector3 fixedValue) {
        if (_aggregatorDefined) return;
        if (source)
            _aggregator = IsLocal() ? Aggregator::FromTransformLocal(*source.Get())
                                    : Aggregator::FromTransform(*source.Get());
        else
            _aggregator = Aggregator(fixedValue);
    }

    bool IsLocal() const { return _spaceMode == SpaceMode::Local; }

    Aggregator _aggregator;
    bool _aggregatorDefined = false;
};

} // namespace korvane::Tweening
