#pragma once
// A station's boxing glove. When fired its collider comes on, its spring stretches out (y scale
// to 5, back to 3, then 4) so the fist punches through the wall, confetti shows, and after 1.25 s
// the glove sets off on a 10 s flight towards _flyOutLocalPosition (in its own space) and raises
// _onInteractionEnded, which the scene binds to resuming the run.
#include "engine/core/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/math/Types.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/stations/Iinteractable.h"
#include "korvane/MVVM/Event.h"
#include "korvane/Tweening/TweenHandle.h"

namespace game {

class Glove final : public engine::Component, public Iinteractable {
public:
    static constexpr float kStretchedY = 5;
    static constexpr float kReboundY = 3;
    static constexpr float kRestY = 4;
    static constexpr float kRestSeconds = 1.25f;
    static constexpr float kFlyOutSeconds = 10;

    engine::Ref<engine::Transform> _helix; // the spring
    float _tweenDuration = 0;              // of each stretch
    korvane::MVVM::Event<> _onInteractionEnded;
    engine::Ref<engine::BoxCollider> _boxCollider; // off until the glove fires
    engine::Ref<engine::Transform> _confetti;      // inactive until the glove fires
    engine::Vector3 _flyOutLocalPosition{0, 0, 0};

    void FinalInteraction() override;

    const korvane::Tweening::TweenHandle& FlyOutTween() const { return _flyOutTween; }

    void Reflect(engine::Reflector& r) override;

protected:
    void OnDisable() override;

private:
    engine::Routine PushRoutine();
    void StretchHelix(float y);

    korvane::Tweening::TweenHandle _flyOutTween;
};

} // namespace game
