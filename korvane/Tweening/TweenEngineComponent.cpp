/*
 * Ties an engine's stepping to its enabled state through one loop connection.
 */
#include "korvane/Tweening/TweenEngineComponent.h"

#include "engine/loop/Runtime.h"
#include "korvane/Tweening/TweenEngines.h"

namespace korvane::Tweening {

void TweenEngineComponent::OnEnable() {
    _stage = engine::Runtime::Current().loop().Hook(Stage()).Connect([this] { Step(); });
}

void TweenEngineComponent::OnDisable() { _stage.Disconnect(); }

void TweenEngineComponent::OnDestroy() {
    // Cut first, as the hooked lambda holds `this` and must not step an engine being released.
    _stage.Disconnect();
    TweenEngines::Unregister(*this);
    ReleaseAll();
}

} // namespace korvane::Tweening
