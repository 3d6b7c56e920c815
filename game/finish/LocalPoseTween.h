#pragma once
// The finish's moves (the saber's swings, the cameras' flights): absolute tweens of a transform's
// local position or local rotation (Euler angles in degrees, slerped) with the sinusoidal ease-in,
// pushed into the per-frame engine.
#include "engine/math/Types.h"
#include "korvane/Tweening/TweenHandle.h"

#include <functional>

namespace engine {
class Transform;
}

namespace game {

korvane::Tweening::TweenHandle TweenLocalPosition(engine::Transform& target, engine::Vector3 to,
                                                  float seconds,
                                                  std::function<void()> onComplete = {});
korvane::Tweening::TweenHandle TweenLocalRotation(engine::Transform& target,
                                                  engine::Vector3 eulerAngles, float seconds,
                                                  std::function<void()> onComplete = {});

} // namespace game
