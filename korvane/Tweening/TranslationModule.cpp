/*
 * Hands the fields that position and rotation modules share to the reflector, and instantiates
 * that code for both.
 */
#include "korvane/Tweening/TranslationModule.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "korvane/Tweening/PositionModule.h"
#include "korvane/Tweening/RotationModule.h"

namespace korvane::Tweening {

template <class Module, class Aggregator>
void TranslationModule<Module, Aggregator>::Reflect(engine::Reflector& r) {
    // The aggregator is not reflected; MakeAggregator builds it for modules read from data.
    r.Field("_relativeValues", _relativeValues);
    r.Field("_targetType", _targetType);
    r.Field("_spaceMode", _spaceMode);
    r.Field("_useSlerp", _useSlerp);
    r.Field("_transfromTarget", _transfromTarget);
    r.Field("_rigidbodyTarget", _rigidbodyTarget);
}

// Another module type built on this template needs its own line here, or its Reflect fails to
// link.
template void TranslationModule<PositionModule, PositionAggregator>::Reflect(engine::Reflector& r);
template void TranslationModule<RotationModule, RotationAggregator>::Reflect(engine::Reflector& r);

} // namespace korvane::Tweening
