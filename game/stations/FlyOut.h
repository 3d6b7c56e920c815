#pragma once
// The devices' shared exit: a world-position tween (sinusoidal ease-in, frame engine) of an
// object to a point given in its own local space.
#include "engine/scene/Transform.h"
#include "korvane/MVVM/Event.h"
#include "korvane/Tweening/TweenHandle.h"

namespace game::stations {

korvane::Tweening::TweenHandle FlyOut(engine::Transform& device, engine::Vector3 localTarget,
                                      float seconds);

// Raises the event when the scene bound one.
void RaiseIfBound(korvane::MVVM::Event<>& event);

} // namespace game::stations
