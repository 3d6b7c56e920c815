/*
 * Flies a battery along an arc and, separately, seats it under a station after a delay. JumpTo
 * drives the arc through a tween that asks ArcPoint for a position on each update, then plays the
 * landing effect and calls the caller back. OnFinalPositionReached runs on its own timer and does
 * not wait for a jump, so the caller has to match the two durations.
 */
#include "game/stations/FlyingBattery.h"

#include "engine/haptics/Haptics.h"
#include "engine/loop/Waits.h"
#include "engine/math/Rotation.h"
#include "engine/reflect/MathReflection.h"
#include "engine/reflect/Reflector.h"
#include "game/GameRegistration.h"
#include "korvane/Tweening/Tween.h"

namespace game {

using korvane::Tweening::Tween;
using korvane::Tweening::UpdateType;

// Blends twice between three points, so p = 0 gives the start and p = 1 the end whatever the curve
// says. From (0,0,0) to (4,0,0) with a multiplier of 2 and a curve value of 1 at p = 0.5, the
// control point is (2,2,0), the two blends are (1,1,0) and (3,1,0), and the result is (2,1,0): the
// battery rises to half the control point's height.
engine::Vector3 FlyingBattery::ArcPoint(engine::Vector3 start, engine::Vector3 end, float p) const {
    const engine::Vector3 control = (start + end) / 2.0f + engine::Vector3(0, 1, 0) *
                                                               _parabolaMultiply *
                                                               _parabolaEase.Evaluate(p);
    const engine::Vector3 towardsControl = start + (control - start) * p;
    const engine::Vector3 towardsEnd = control + (end - control) * p;
    return towardsControl + (towardsEnd - towardsControl) * p;
}

void FlyingBattery::JumpTo(engine::Vector3 position, engine::Quaternion rotation,
                           std::function<void()> onComplete) {
    engine::Transform& own = transform();
    const engine::Vector3 start = own.position();
    const engine::Quaternion startRotation = own.rotation();
    // Must come before the handle is overwritten, or the old jump could no longer be stopped and
    // both would write the position.
    tween.StopIfAlive(false);
    tween = Tween::Create(_flyDuration);
    tween.SetEase(_flyEase)
        .AddOnUpdate([this, start, position, startRotation, rotation](float progress) {
            transform().SetPositionAndRotation(ArcPoint(start, position, progress),
                                               engine::Lerp(startRotation, rotation, progress));
        })
        .AddOnComplete([this, onComplete = std::move(onComplete)] {
            // Plays before the callback, because it reads the battery's position and the callback
            // may move the battery.
            PlayLandingFx();
            if (onComplete) onComplete();
        });
    tween.Push(UpdateType::Frame);
}

void FlyingBattery::PlayLandingFx() {
    if (!_completeFlyingFx || !_completeFlyingFx.value._pool) return;
    if (korvane::Pooling::PoolableParticle* fx = _completeFlyingFx.value.Get())
        fx->transform().SetPosition(transform().position());
}

void FlyingBattery::OnFinalPositionReached(float duration, engine::Transform& parent) {
    StartCoroutine(SeatRoutine(duration, engine::Ref<engine::Transform>(&parent)));
}

// The parent is held as a Ref because the station may be destroyed during the wait; the haptic
// then still plays, but the battery keeps its old parent.
engine::Routine FlyingBattery::SeatRoutine(float duration, engine::Ref<engine::Transform> parent) {
    co_await engine::Seconds{duration};
    engine::Haptics::PlayPreset(engine::HapticPreset::LightImpact);
    if (parent) transform().SetParent(parent.Get());
}

// The jump writes through this component: it must not outlive it.
void FlyingBattery::OnDisable() { tween.StopIfAlive(false); }

void FlyingBattery::Reflect(engine::Reflector& r) {
    r.Field("_flyDuration", _flyDuration);
    r.Field("_flyEase", _flyEase);
    r.Field("_parabolaMultiply", _parabolaMultiply);
    r.Field("_parabolaEase", _parabolaEase);
    r.Field("_completeFlyingFx", _completeFlyingFx);
    r.Field("LightVFXTransform", LightVFXTransform);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::FlyingBattery);
