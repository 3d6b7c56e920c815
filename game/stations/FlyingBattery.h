#pragma once
// A battery flying from the hole into a station's slot. JumpTo flies it along a parabola: a
// quadratic Bézier from the start to the target whose control point is the midpoint raised by
// _parabolaMultiply × _parabolaEase(progress), while its rotation turns from the start to the
// target's. OnFinalPositionReached seats it: after the given time a light haptic plays and it
// moves under the station.
#include "engine/core/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "korvane/Core/Optional.h"
#include "korvane/Pooling/PoolObjectReference.h"
#include "korvane/Pooling/PoolableParticle.h"
#include "korvane/Tweening/EaseAggregator.h"
#include "korvane/Tweening/TweenHandle.h"

#include <functional>

namespace game {

class FlyingBattery final : public engine::Component {
public:
    float _flyDuration = 0.75f;
    korvane::Tweening::EaseAggregator _flyEase;
    float _parabolaMultiply = 1;
    // Height of the arc over the flight (0..1); a single hump unless the scene draws another.
    engine::AnimationCurve _parabolaEase{{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}};
    // A burst taken from its pool where the battery lands.
    korvane::Core::Optional<
        korvane::Pooling::PoolObjectReference<korvane::Pooling::PoolableParticle>>
        _completeFlyingFx;
    engine::Ref<engine::Transform> LightVFXTransform; // shown once the battery is seated
    korvane::Tweening::TweenHandle tween;

    // A new jump stops the one under way without its callbacks.
    void JumpTo(engine::Vector3 position, engine::Quaternion rotation,
                std::function<void()> onComplete = {});
    void OnFinalPositionReached(float duration, engine::Transform& parent);

    // The point of the arc from start to end at eased progress p.
    engine::Vector3 ArcPoint(engine::Vector3 start, engine::Vector3 end, float p) const;

    void Reflect(engine::Reflector& r) override;

protected:
    void OnDisable() override;

private:
    engine::Routine SeatRoutine(float duration, engine::Ref<engine::Transform> parent);
    void PlayLandingFx();
};

} // namespace game
