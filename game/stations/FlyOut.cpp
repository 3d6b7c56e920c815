/*
 * Starts the exit flight that station devices share, and raises their optional events.
 */
#include "game/stations/FlyOut.h"

#include "korvane/Tweening/PositionModule.h"
#include "korvane/Tweening/Tween.h"

namespace game::stations {

using namespace korvane::Tweening;

TweenHandle FlyOut(engine::Transform& device, engine::Vector3 localTarget, float seconds) {
    TweenHandle handle = Tween::Create(seconds);
    // The target becomes a world point once, before the device moves; worked out again during the
    // flight, it would move along with the device.
    handle.SetEase(&Easing::Sinusoidal::In)
        .AddModule(
            PositionModule::Get(device, device.TransformPoint(localTarget), SpaceMode::World));
    handle.Push(UpdateType::Frame);
    return handle;
}

void RaiseIfBound(korvane::MVVM::Event<>& event) {
    if (event.HasReference()) event.Invoke();
}

} // namespace game::stations
