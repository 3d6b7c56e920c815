/*
 * Moves one blend-shape weight in a straight line between two values. Get prepares a pooled
 * module, Activate reads the starting weight from the renderer, and OnUpdate relies on that
 * reading, so activation has to come first.
 */
#include "korvane/Tweening/BlendShapeModule.h"

#include "engine/reflect/Reflector.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "korvane/KorvaneRegistration.h"
#include "korvane/Tweening/BindBlackboardFieldAttribute.h"

#include <algorithm>

namespace korvane::Tweening {

PooledModule<BlendShapeModule> BlendShapeModule::Get(engine::SkinnedMeshRenderer& renderer,
                                                     int shapeIndex, float targetValue) {
    PooledModule<BlendShapeModule> module = GetInstance();
    module->_target = &renderer;
    module->_shapeIndex = shapeIndex;
    module->_targetValue = std::clamp(targetValue, 0.0f, 100.0f);
    return module;
}

void BlendShapeModule::Activate() { _startValue = _target->GetBlendShapeWeight(_shapeIndex); }

void BlendShapeModule::OnUpdate(float tweenProgress) {
    // With a start of 20 and a target of 80, progress 0.5 sets 50, and progress 1.2 is cut to 1
    // and sets 80.
    _target->SetBlendShapeWeight(_shapeIndex, _startValue + std::clamp(tweenProgress, 0.0f, 1.0f) *
                                                                (_targetValue - _startValue));
}

void BlendShapeModule::CopyValuesTo(BlendShapeModule& to) const {
    // The start value is left out because Activate reads it anew for the copy.
    to._shapeIndex = _shapeIndex;
    to._targetValue = _targetValue;
    to._target = _target;
}

void BlendShapeModule::Reflect(engine::Reflector& r) {
    r.Field("_shapeIndex", _shapeIndex);
    r.Field("_targetValue", _targetValue);
    r.Field("_target", _target);
}

} // namespace korvane::Tweening

// The slot holds a general renderer while the field takes a skinned one, so Apply logs an error
// and leaves _target alone when another kind is supplied.
KORVANE_REGISTER_TYPE(korvane::Tweening::BlendShapeModule, korvane::Tweening::ITweenModule,
                      Tweening,
                      korvane::Tweening::BlackboardBindings{{{"_target", "rendererTarget"}}});
