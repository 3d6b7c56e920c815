#pragma once
// Something on the track the hole can swallow. Once it drops into the hole's layer changer it
// leaves the ground's physics layer, rides along under the changer and is pulled down and across
// the opening in 0.55 s (a local position tween in the physics step), then a light haptic plays
// and the object is destroyed. Disabling it stops the fall quietly: it is then not destroyed.
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "game/obstacles/IObstacle.h"
#include "korvane/Tweening/TweenHandle.h"

namespace game {

class Obstacle : public engine::Component, public IObstacle {
public:
    // The physics layer of objects falling inside the hole.
    static constexpr int kFallingLayer = 6;
    static constexpr float kFallDuration = 0.55f;
    static constexpr float kFallDepth = -3.0f;

    // Taken again from the object itself before the first frame.
    engine::Ref<engine::Rigidbody> rb;

    // Makes the body dynamic, moves the object under the changer's transform on the falling
    // layer and starts a new fall (a fall already under way goes on; its handle is dropped).
    void OnHitHoleLayerChanger(engine::Component& layerChanger) override;

    // The fall under way; empty before the first one.
    const korvane::Tweening::TweenHandle& FallTween() const { return _tweenHandle; }

    void Reflect(engine::Reflector& r) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void OnFallCompleted();

    korvane::Tweening::TweenHandle _tweenHandle;
};

} // namespace game
