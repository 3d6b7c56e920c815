/*
 * Builds both kinds of tween along one path: each public function makes the module for its
 * property, and PushEased wraps it in a handle with the shared ease. The handle returned has
 * already been pushed, so callers that need no control over the tween can drop it.
 */
#include "game/finish/LocalPoseTween.h"

#include "korvane/Tweening/Easing.h"
#include "korvane/Tweening/PositionModule.h"
#include "korvane/Tweening/RotationModule.h"
#include "korvane/Tweening/Tween.h"

namespace game {

using namespace korvane::Tweening;

namespace {

template <class Module>
TweenHandle PushEased(float seconds, Module module, std::function<void()> onComplete) {
    TweenHandle handle = Tween::Create(seconds);
    handle.SetEase(&Easing::Sinusoidal::In).AddModule(std::move(module));
    // An empty callback is left out, since calling an empty std::function throws.
    if (onComplete) handle.AddOnComplete(std::move(onComplete));
    // Pushed last, when the ease, module and callback are in place.
    handle.Push(UpdateType::Frame);
    return handle;
}

} // namespace

TweenHandle TweenLocalPosition(engine::Transform& target, engine::Vector3 to, float seconds,
                               std::function<void()> onComplete) {
    return PushEased(seconds, PositionModule::Get(target, to, SpaceMode::Local),
                     std::move(onComplete));
}

TweenHandle TweenLocalRotation(engine::Transform& target, engine::Vector3 eulerAngles,
                               float seconds, std::function<void()> onComplete) {
    return PushEased(seconds, RotationModule::Get(target, eulerAngles, SpaceMode::Local, true),
                     std::move(onComplete));
}

} // namespace game
