/*
 * Fires a station's device in two parts: FinalInteraction gives the confetti and the haptic pulse
 * without waiting, while LaunchRoutine holds back the flight and the end event.
 */
#include "game/stations/Rocket.h"

#include "engine/haptics/Haptics.h"
#include "engine/loop/Waits.h"
#include "engine/reflect/MathReflection.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "game/GameRegistration.h"
#include "game/stations/FlyOut.h"

namespace game {

void Rocket::FinalInteraction() {
    StartCoroutine(LaunchRoutine());
    if (_confetti) _confetti->gameObject().SetActive(true);
    engine::Haptics::PlayPreset(engine::HapticPreset::Success);
}

// The event goes out right after the tween starts, so listeners run about 0.5 s after firing,
// while the 9 s flight is still under way.
engine::Routine Rocket::LaunchRoutine() {
    co_await engine::Seconds{kLaunchDelay};
    _flyOutTween = stations::FlyOut(transform(), _flyOutLocalPosition, kFlyOutSeconds);
    stations::RaiseIfBound(_onInteractionEnded);
}

// The handle is kept so that disabling the rocket in mid-flight ends the tween that moves it.
void Rocket::OnDisable() { _flyOutTween.StopIfAlive(false); }

void Rocket::Reflect(engine::Reflector& r) {
    r.Field("_onInteractionEnded", _onInteractionEnded);
    r.Field("_confetti", _confetti);
    r.Field("_flyOutLocalPosition", _flyOutLocalPosition);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::Rocket);
