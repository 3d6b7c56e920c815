#pragma once
// A station's rocket. When fired, confetti shows and after 0.5 s the rocket flies off over 9 s
// towards _flyOutLocalPosition (in its own space), raising _onInteractionEnded as it sets off.
#include "engine/core/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/stations/Iinteractable.h"
#include "korvane/MVVM/Event.h"
#include "korvane/Tweening/TweenHandle.h"

namespace game {

class Rocket final : public engine::Component, public Iinteractable {
public:
    static constexpr float kLaunchDelay = 0.5f;
    static constexpr float kFlyOutSeconds = 9;

    korvane::MVVM::Event<> _onInteractionEnded;
    engine::Ref<engine::Transform> _confetti;
    engine::Vector3 _flyOutLocalPosition{0, 0, 0};

    void FinalInteraction() override;

    void Reflect(engine::Reflector& r) override;

protected:
    void OnDisable() override;

private:
    engine::Routine LaunchRoutine();

    korvane::Tweening::TweenHandle _flyOutTween;
};

} // namespace game
