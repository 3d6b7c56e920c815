/*
 * Runs the fall of a swallowed object from the hit to its destruction. The hit hands the object
 * over to the layer changer and starts a tween, whose completion calls OnFallCompleted. Start has
 * to fetch the body before a hit arrives, because the hit uses it first.
 */
#include "game/obstacles/Obstacle.h"

#include "engine/haptics/Haptics.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameRegistration.h"
#include "korvane/Tweening/Easing.h"
#include "korvane/Tweening/PositionModule.h"
#include "korvane/Tweening/Tween.h"

namespace game {

namespace tw = korvane::Tweening;

void Obstacle::Start() { rb = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>()); }

void Obstacle::OnHitHoleLayerChanger(engine::Component& layerChanger) {
    rb->SetIsKinematic(false);
    engine::Transform& self = transform();
    self.SetParent(&layerChanger.transform());
    gameObject().SetLayer(kFallingLayer);

    // Read after SetParent, so it is relative to the changer. The target mirrors x and z through
    // the changer's origin: (0.4, 1, -0.2) falls to (-0.4, -3, 0.2).
    const engine::Vector3 local = self.localPosition();
    const engine::Vector3 target(-local.x, kFallDepth, -local.z);
    // The callback holds a reference it can test, since the obstacle may be gone when the tween
    // completes.
    engine::Ref<Obstacle> alive(this);
    tw::TweenHandle handle =
        tw::Tween::Create(kFallDuration)
            .SetEase(&tw::Easing::Sinusoidal::In)
            .AddModule(tw::PositionModule::Get(self, tw::PositionAggregator(target),
                                               tw::SpaceMode::Local, false, false, tw::Axis::None))
            .AddOnComplete([alive] {
                if (alive) alive->OnFallCompleted();
            });
    handle.Push(tw::UpdateType::FixedStep);
    _tweenHandle = std::move(handle);
}

void Obstacle::OnFallCompleted() {
    engine::Haptics::PlayPreset(engine::HapticPreset::LightImpact);
    engine::Destroy(gameObject());
}

void Obstacle::OnDisable() { _tweenHandle.StopIfAlive(false); }

void Obstacle::Reflect(engine::Reflector& r) { r.Field("rb", rb); }

} // namespace game

GAME_REGISTER_COMPONENT(game::Obstacle);
