#pragma once
// Drops a prop (the dragon) to the ground when a scene's event list calls FallDragon(): in one
// second it comes down to height 2 and turns to heading 228 degrees, keeping its tilt, both
// easing out.
#include "engine/scene/Component.h"
#include "korvane/Tweening/TweenHandle.h"

namespace game {

class Fall final : public engine::Component {
public:
    static constexpr float FALL_DURATION = 1;
    static constexpr float GROUND_HEIGHT = 2;
    static constexpr float FALLEN_HEADING = 228;

    // A second call starts over from where the prop is then.
    void FallDragon();

    void Reflect(engine::Reflector& r) override {}

protected:
    void OnDisable() override;

private:
    korvane::Tweening::TweenHandle _positionTween;
    korvane::Tweening::TweenHandle _rotationTween;
};

} // namespace game
