/*
 * Adds a reference object's heading to the one this object started with, while a flag is on. Two
 * events switch that flag, through subscriptions that last from OnEnable to OnDisable, and Update
 * does the turning.
 */
#include "game/feedback/LightTransformLinker.h"

#include "engine/math/Rotation.h"
#include "engine/reflect/Reflector.h"
#include "game/GameRegistration.h"

namespace game {

void LightTransformLinker::OnEnable() {
    _subscribedBegin = _beginFollowEvent.Asset();
    _subscribedStop = _stopFollowEvent.Asset();
    if (_subscribedBegin)
        _subscribedBegin->Invoked().Add(engine::Bind(this, &LightTransformLinker::BeginFollow));
    if (_subscribedStop)
        _subscribedStop->Invoked().Add(engine::Bind(this, &LightTransformLinker::StopFollow));
}

// The follow flag is left alone, so an object disabled while following goes on following once
// enabled again.
void LightTransformLinker::OnDisable() {
    if (_subscribedBegin)
        _subscribedBegin->Invoked().Remove(engine::Bind(this, &LightTransformLinker::BeginFollow));
    if (_subscribedStop)
        _subscribedStop->Invoked().Remove(engine::Bind(this, &LightTransformLinker::StopFollow));
    _subscribedBegin = {};
    _subscribedStop = {};
}

void LightTransformLinker::Start() { _startYRotation = transform().eulerAngles().y; }

void LightTransformLinker::Update() {
    if (!_isFollowing) return;
    engine::Transform* reference = _reference.Reference();
    if (!reference) return;
    const engine::Vector3 own = transform().eulerAngles();
    // The heading is built from the fixed start value, not the current one, so it cannot build up
    // over frames: a start of 30 and a reference at 90 give 120 every time.
    transform().SetRotation(
        engine::Euler(own.x, reference->eulerAngles().y + _startYRotation, own.z));
}

void LightTransformLinker::Reflect(engine::Reflector& r) {
    r.Field("_reference", _reference);
    r.Field("_beginFollowEvent", _beginFollowEvent);
    r.Field("_stopFollowEvent", _stopFollowEvent);
    r.Field("_startYRotation", _startYRotation);
    r.Field("_isFollowing", _isFollowing);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::LightTransformLinker);
