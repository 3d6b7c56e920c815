/*
 * Fires a glove: FinalInteraction turns on the collider and confetti, and PushRoutine times the
 * spring's three stretches and the exit. The routine paces itself by waiting out _tweenDuration
 * rather than by tween callbacks, so the waits and the stretches must keep using the same
 * duration.
 */
#include "game/stations/Glove.h"

#include "engine/haptics/Haptics.h"
#include "engine/loop/Waits.h"
#include "engine/reflect/MathReflection.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "game/GameRegistration.h"
#include "game/stations/FlyOut.h"
#include "korvane/Tweening/ScaleModule.h"
#include "korvane/Tweening/Tween.h"

namespace game {

using namespace korvane::Tweening;

void Glove::FinalInteraction() {
    if (_boxCollider) _boxCollider->SetEnabled(true);
    StartCoroutine(PushRoutine());
    if (_confetti) _confetti->gameObject().SetActive(true);
    engine::Haptics::PlayPreset(engine::HapticPreset::Success);
}

void Glove::StretchHelix(float y) {
    if (!_helix) return;
    TweenHandle stretch = Tween::Create(_tweenDuration);
    stretch.SetEase(&Easing::Sinusoidal::In)
        .AddModule(ScaleModule::Get(*_helix, engine::Vector3(0, y, 0), false, Axis::X | Axis::Z));
    stretch.Push(UpdateType::Frame);
}

// With a _tweenDuration of 0.5 the stretches start at about 0, 0.5 and 1 s. The rest is counted
// from the start of the third stretch, not its end, so the glove leaves at about 2.25 s.
engine::Routine Glove::PushRoutine() {
    StretchHelix(kStretchedY);
    co_await engine::Seconds{_tweenDuration};
    StretchHelix(kReboundY);
    co_await engine::Seconds{_tweenDuration};
    StretchHelix(kRestY);
    co_await engine::Seconds{kRestSeconds};
    _flyOutTween = stations::FlyOut(transform(), _flyOutLocalPosition, kFlyOutSeconds);
    // Raised as the flight begins, so listeners do not wait the ten seconds it lasts.
    stations::RaiseIfBound(_onInteractionEnded);
}

// The flight moves this object's transform, so it is stopped when the glove is disabled.
void Glove::OnDisable() { _flyOutTween.StopIfAlive(false); }

void Glove::Reflect(engine::Reflector& r) {
    r.Field("_helix", _helix);
    r.Field("_tweenDuration", _tweenDuration);
    r.Field("_onInteractionEnded", _onInteractionEnded);
    r.Field("_boxCollider", _boxCollider);
    r.Field("_confetti", _confetti);
    r.Field("_flyOutLocalPosition", _flyOutLocalPosition);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::Glove);
