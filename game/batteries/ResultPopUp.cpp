/*
 * Shows an amount on one of two variants, lets it rise and removes it. Show picks the variant,
 * Start launches the rise and schedules the destruction, and OnDisable stops a rise still under
 * way.
 */
#include "game/batteries/ResultPopUp.h"

#include "engine/reflect/Reflector.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameRegistration.h"
#include "korvane/Tweening/Easing.h"
#include "korvane/Tweening/PositionModule.h"
#include "korvane/Tweening/Tween.h"

#include <string>

namespace game {

using namespace korvane::Tweening;

void ResultPopUp::Show(bool positive, int amount) {
    engine::Ref<engine::Transform>& variant = positive ? PositiveTransform : NegativeTransform;
    engine::Ref<engine::TextMesh>& text = positive ? TextPositive : TextNegative;
    // Only the chosen variant is switched on and the other is not switched off, so a pop-up is
    // meant for one Show.
    variant->gameObject().SetActive(true);
    text->SetText(std::to_string(amount));
}

void ResultPopUp::Start() {
    _tweenHandle = Tween::Create(RISE_DURATION);
    // The target is a local position, so the rise ends at (0, 20, 0) under the parent wherever it
    // began.
    _tweenHandle.SetEase(&Easing::Sinusoidal::In)
        .AddModule(PositionModule::Get(transform(), RISE_TO, SpaceMode::Local));
    _tweenHandle.Push(UpdateType::Frame);
    // The object outlives the rise by 2.0 - 1.9 = 0.1 s, so the tween can finish first.
    engine::Destroy(gameObject(), LIFETIME);
}

void ResultPopUp::OnDisable() { _tweenHandle.StopIfAlive(false); }

void ResultPopUp::Reflect(engine::Reflector& r) {
    r.Field("TextPositive", TextPositive);
    r.Field("TextNegative", TextNegative);
    r.Field("PositiveTransform", PositiveTransform);
    r.Field("NegativeTransform", NegativeTransform);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::ResultPopUp);
