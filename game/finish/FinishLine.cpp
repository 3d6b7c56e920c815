/*
 * Runs the finish in three stages that other components trigger: batteries raise the fill, saber
 * swings lower the boss's health, and the chest pays out and completes the level. Start first puts
 * the fill, the health and the texts in order. Fill and health live in properties, so a step
 * writes the property and then refreshes the bar or raises an event. The stages do not check one
 * another, so callers must bring them on in turn.
 */
#include "game/finish/FinishLine.h"

#include "engine/core/NumberFormat.h"
#include "engine/loop/Waits.h"
#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Animator.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Image.h"
#include "game/GameRegistration.h"
#include "game/finish/LocalPoseTween.h"
#include "game/menus/CurrencyContainer.h"
#include "game/menus/SaturatingAdd.h"
#include "korvane/Core/DelayedCall.h"
#include "korvane/SceneManagement/WorldGraphManager.h"
#include "korvane/Tweening/TweenRunnerBase.h"

namespace game {

namespace {

// Unset events are optional wiring.
void Raise(korvane::MVVM::Event<>& event) {
    if (event.HasReference()) event.Invoke();
}

std::string Number(float value) { return engine::FormatGeneral(value, 7); }

} // namespace

void FinishLine::Start() {
    // SetEndEvent also empties the bar, but a run left after the bar filled and before the chest
    // paid never gets there. With a price of 50, a saved fill of 30 is kept and one of 50 becomes
    // 0.
    if (CurrentBatteriesCount.Value() >= BatteriesPrice) CurrentBatteriesCount.SetValue(0);
    BossHPProperty.SetValue(_bossHP);
    _textMeshPro->SetText(Number(BatteriesPrice));
    _textMeshPro02->SetText(Number(CurrentBatteriesCount.Value()));
    ShowFillBar();
}

void FinishLine::OnDisable() {
    if (_fillFeedback) _fillFeedback->Stop();
}

void FinishLine::ShowFillBar() {
    _fill->SetFillAmount(CurrentBatteriesCount.Value() / BatteriesPrice);
}

// PostGameManager calls this for each battery that lands. The property is written before the bar
// and the text are refreshed, because both read it back: from 3 of 10 the bar goes to 0.4 and the
// text to 4.
void FinishLine::AddFillCount() {
    if (_fillFeedback) _fillFeedback->Run();
    CurrentBatteriesCount.SetValue(CurrentBatteriesCount.Value() + 1);
    ShowFillBar();
    _textMeshPro02->SetText(Number(CurrentBatteriesCount.Value()));
}

void FinishLine::ActivateChest() { _chest->gameObject().SetActive(true); }

void FinishLine::OpenChest() { _openChestTween->Run(); }

void FinishLine::StartSpawnChestMoney() {
    CurrencyContainer& money = *_chestRewardCurrency;
    money.currency.SetValue(SaturatingAdd(money.currency.Value(), BossIncome.Value()));
    money.PlayAttractorFromWorld(_chestRewardPivot->position(),
                                 CurrencyContainer::TimeScale::Normal);
    // The wait runs from the launch of the coins and does not follow their arrival, so a longer
    // flight needs a longer CHEST_MONEY_TIME.
    korvane::Core::DelayedCall::WaitForSeconds(*this, CHEST_MONEY_TIME, [this] { SetEndEvent(); });
}

void FinishLine::SetEndEvent() {
    korvane::SceneManagement::WorldGraphManager::TryCompleteLevel();
    Raise(EndEvent);
    // Cleared after EndEvent is raised, so a listener that runs at once still reads the old fill.
    CurrentBatteriesCount.SetValue(0);
}

void FinishLine::SaberAttack() {
    // The flip comes before the choice: false becomes true and gives the right swing, and the next
    // call turns it back and gives the left one.
    _leftAttack = !_leftAttack;
    StartCoroutine(SwingRoutine(_leftAttack ? SaberSwing::Right() : SaberSwing::Left()));
}

// The swing is taken by value because the routine outlives the call: a reference to SaberAttack's
// temporary could dangle once the routine suspends.
engine::Routine FinishLine::SwingRoutine(SaberSwing swing) {
    engine::Transform& saber = *Saber;
    TweenLocalPosition(saber, swing.strikePosition, SaberSwing::STRIKE_MOVE_TIME);
    TweenLocalRotation(saber, swing.windUpAngles, SaberSwing::WIND_UP_TIME);
    TweenLocalRotation(saber, swing.strikeAngles, SaberSwing::STRIKE_TURN_TIME);

    _bossAnimator->SetBool(TAKE_DAMAGE, true);
    // Health drops as the swing starts, without waiting for the tweens. The property is written
    // before the event is raised so that listeners read the new value: 30 less 10 is already 20
    // for them.
    BossHPProperty.SetValue(BossHPProperty.Value() - _saberDdamage);
    Raise(_onBossHPChanged);
    if (BossHPProperty.Value() <= 0) {
        _bossAnimator->SetBool(DIE, true);
        Raise(_onBossDefeated);
    }

    co_await engine::Seconds{SaberSwing::HIT_HOLD_TIME};
    _bossAnimator->SetBool(TAKE_DAMAGE, false);
    co_await engine::Seconds{SaberSwing::BEFORE_RETURN_TIME};
    // By now HIT_HOLD_TIME plus BEFORE_RETURN_TIME have passed since the swing began. Changing
    // either one moves the return, while the durations of the strike tweens do not.
    TweenLocalPosition(saber, SaberSwing::RestPosition(), SaberSwing::RETURN_TIME);
    TweenLocalRotation(saber, engine::Vector3(0, 0, 0), SaberSwing::RETURN_TIME);
}

// The strings are the keys scene data uses, so renaming one, even an odd spelling such as
// _saberDdamage, means changing that data too.
void FinishLine::Reflect(engine::Reflector& r) {
    r.Field("BatteriesPrice", BatteriesPrice);
    r.Field("CurrentBatteriesCount", CurrentBatteriesCount);
    r.Field("_textMeshPro", _textMeshPro);
    r.Field("_textMeshPro02", _textMeshPro02);
    r.Field("FlyObject", FlyObject);
    r.Field("_fill", _fill);
    r.Field("Saber", Saber);
    r.Field("_bossHP", _bossHP);
    r.Field("BossHPProperty", BossHPProperty);
    r.Field("_saberDdamage", _saberDdamage);
    r.Field("_bossAnimator", _bossAnimator);
    r.Field("_leftAttack", _leftAttack);
    r.Field("_chest", _chest);
    r.Field("_chestRewardPivot", _chestRewardPivot);
    r.Field("_fillFeedback", _fillFeedback);
    r.Field("_openChestTween", _openChestTween);
    r.Field("BossIncome", BossIncome);
    r.Field("_chestRewardCurrency", _chestRewardCurrency);
    r.Field("_onBossHPChanged", _onBossHPChanged);
    r.Field("_onBossDefeated", _onBossDefeated);
    r.Field("EndEvent", EndEvent);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::FinishLine);
ENGINE_REGISTER_METHOD(game::FinishLine, ShowFillBar);
ENGINE_REGISTER_METHOD(game::FinishLine, AddFillCount);
ENGINE_REGISTER_METHOD(game::FinishLine, ActivateChest);
ENGINE_REGISTER_METHOD(game::FinishLine, OpenChest);
ENGINE_REGISTER_METHOD(game::FinishLine, StartSpawnChestMoney);
ENGINE_REGISTER_METHOD(game::FinishLine, SetEndEvent);
ENGINE_REGISTER_METHOD(game::FinishLine, SaberAttack);
