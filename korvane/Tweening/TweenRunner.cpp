/*
 * Plays a single tween from one of two sources, the runner's own inline tween or a tween asset.
 * Init turns the source into cached module templates; ConstructTween pairs that cache with base
 * data and the blackboard to build a tween. Run_Internal stores the result in the handle, hooks up
 * the events and pushes it.
 */
#include "korvane/Tweening/TweenRunner.h"

#include "engine/core/Exception.h"
#include "korvane/KorvaneRegistration.h"
#include "korvane/Tweening/Tween.h"

#include <fmt/format.h>

namespace korvane::Tweening {

void TweenRunner::Init() {
    // RunBehaviour tests this flag, so a runner that has not been through Awake still gets its
    // cache before its first run.
    _isInitialized = true;
    _tweenModulesCache = _tweenSource == TweenSourceType::InlineTween
                             ? TweenModulesCache(_inlineTween)
                             : TweenModulesCache(_tweenObject.Get());
}

TweenHandle TweenRunner::ConstructTween() {
    switch (_tweenSource) {
    case TweenSourceType::InlineTween:
        return _tweenModulesCache.CreateTween(_inlineTween.BaseData(), GetBlackboard());
    case TweenSourceType::TweenObject:
        // Overridden base data needs nothing from the asset, so this case comes before the
        // missing-asset check; without an asset the cache is empty and the tween has no modules.
        if (_overrideBaseData) return _tweenModulesCache.CreateTween(_baseData, GetBlackboard());
        if (!_tweenObject)
            throw engine::InvalidOperationException(fmt::format(
                "TweenRunner {}: no tween asset is set and the base data is not overridden",
                ToString()));
        return _tweenModulesCache.CreateTween(_tweenObject->GetInlineTween().BaseData(),
                                              GetBlackboard());
    }
    throw engine::ArgumentOutOfRangeException(fmt::format("TweenRunner {}: unknown tween source {}",
                                                          ToString(),
                                                          static_cast<int>(_tweenSource)),
                                              "_tweenSource");
}

void TweenRunner::Run_Internal() {
    _tweenHandle = ConstructTween();
    if (ITween* tween = _tweenHandle.Value()) {
        // Events are hooked up before Push, so nothing raised from then on is missed.
        Subscribe(*tween);
        engine::Ref<TweenRunner> self(this);
        _tweenHandle.AddOnPauseChanged([self](ITween& paused, bool) {
            if (self) self->RaisePauseChanged(paused);
        });
        _tweenHandle.AddOnNewLoop([self](ITween& looped) {
            if (self) self->_newLoopCallback.Invoke(looped);
        });
    }
    _tweenHandle.Push(GetUpdateType());
    RaisePlayed(_tweenHandle.Value());
}

// The handle and the module cache are not reflected, because Run_Internal and Init rebuild them.
void TweenRunner::Reflect(engine::Reflector& r) {
    TweenRunnerBase::Reflect(r);
    r.Field("_tweenSource", _tweenSource);
    r.Field("_tweenObject", _tweenObject);
    r.Field("_inlineTween", _inlineTween);
    r.Field("_overrideBaseData", _overrideBaseData);
    r.Field("_baseData", _baseData);
    r.Field("_newLoopCallback", _newLoopCallback);
}

} // namespace korvane::Tweening

KORVANE_REGISTER_TYPE(korvane::Tweening::TweenRunner, korvane::Tweening::TweenRunnerBase, Tweening);
