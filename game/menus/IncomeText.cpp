/*
 * Runs one flight of a pooled income text. StartMovement writes the amount and pushes a tween; its
 * completion calls Arrived, which pays and returns the text to the pool. AddMoney is read at the
 * start for the text and again on arrival for the payment, so it must be set before the flight and
 * left alone during it.
 */
#include "game/menus/IncomeText.h"

#include "engine/reflect/Reflector.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameRegistration.h"
#include "game/menus/SaturatingAdd.h"
#include "korvane/Tweening/Easing.h"
#include "korvane/Tweening/PositionModule.h"
#include "korvane/Tweening/Tween.h"

#include <string>

namespace game {

namespace tw = korvane::Tweening;

void IncomeText::StartMovement() {
    if (auto* text = GetComponentInChildren<engine::TextMesh>(true))
        text->SetText(std::to_string(AddMoney));
    const engine::Vector3 target(TARGET_X, TARGET_Y, transform().position().z);
    // The callback holds a Ref, not a bare this, so a text destroyed in flight is skipped.
    engine::Ref<IncomeText> alive(this);
    // Ends a flight left from an earlier start, which could otherwise pay as well.
    _tweenHandle.StopIfAlive(false);
    tw::TweenHandle handle =
        tw::Tween::Create(FLIGHT_DURATION)
            .SetEase(&tw::Easing::Sinusoidal::In)
            .AddModule(tw::PositionModule::Get(transform(), tw::PositionAggregator(target),
                                               tw::SpaceMode::World))
            .AddOnComplete([alive] {
                if (alive) alive->Arrived();
            });
    handle.Push(tw::UpdateType::Frame);
    _tweenHandle = std::move(handle);
}

void IncomeText::Arrived() {
    if (OnMoneySumChanged.HasReference()) OnMoneySumChanged.Invoke();
    Money.SetValue(SaturatingAdd(Money.Value(), AddMoney));
    // Comes last, since a text back in its pool can be handed out again with another amount.
    ReturnToPool();
}

// A text taken back before it arrived (the level was left) pays nothing later.
void IncomeText::OnReleaseInPool() { _tweenHandle.StopIfAlive(false); }

void IncomeText::Reflect(engine::Reflector& r) {
    r.Field("Money", Money);
    r.Field("AddMoney", AddMoney);
    r.Field("OnMoneySumChanged", OnMoneySumChanged);
}

} // namespace game

GAME_REGISTER_TYPE(game::IncomeText, korvane::Pooling::PoolElementBehaviour);
