#pragma once
// The finish at the end of the track: the bar the run's batteries fill (its fill is a saved
// property, so it carries over from level to level until it is full), the boss the saber hits
// once the bar fills, and the chest whose money ends the level.
#include "engine/core/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Component.h"
#include "game/finish/SaberSwing.h"
#include "korvane/MVVM/Event.h"
#include "korvane/MVVM/Property.h"

#include <cstdint>

namespace engine {
class Animator;
class TextMesh;
class Transform;
namespace ui {
class Image;
}
} // namespace engine

namespace korvane::Tweening {
class TweenRunnerBase;
}

namespace game {

class CurrencyContainer;

class FinishLine final : public engine::Component {
public:
    static constexpr const char* TAKE_DAMAGE = "TakeDamage";
    static constexpr const char* DIE = "Die";
    // The chest's money flies to the counter for this long before the level completes.
    static constexpr float CHEST_MONEY_TIME = 2.0f;

    float BatteriesPrice = 0; // batteries that fill the bar
    korvane::MVVM::Property<float> CurrentBatteriesCount;
    engine::Ref<engine::TextMesh> _textMeshPro;   // shows the price
    engine::Ref<engine::TextMesh> _textMeshPro02; // shows the fill
    engine::Ref<engine::Transform> FlyObject;     // where batteries fly into the bar
    engine::Ref<engine::ui::Image> _fill;

    engine::Ref<engine::Transform> Saber;
    float _bossHP = 0;
    korvane::MVVM::Property<float> BossHPProperty;
    float _saberDdamage = 0;
    engine::Ref<engine::Animator> _bossAnimator;
    bool _leftAttack = false; // the next swing is the left one

    engine::Ref<engine::Transform> _chest;
    engine::Ref<engine::Transform> _chestRewardPivot;
    engine::Ref<korvane::Tweening::TweenRunnerBase> _fillFeedback;
    engine::Ref<korvane::Tweening::TweenRunnerBase> _openChestTween;
    korvane::MVVM::Property<std::int32_t> BossIncome;
    engine::Ref<CurrencyContainer> _chestRewardCurrency; // the money the chest pays in

    korvane::MVVM::Event<> _onBossHPChanged;
    korvane::MVVM::Event<> _onBossDefeated;
    korvane::MVVM::Event<> EndEvent; // the level is completed

    void ShowFillBar();
    // One battery landed in the bar.
    void AddFillCount();
    void ActivateChest();
    void OpenChest();
    // Pays BossIncome and sends the coins from the chest to the money counter.
    void StartSpawnChestMoney();
    void SetEndEvent();
    // The first swing of a level is the right one, then they alternate.
    void SaberAttack();

    void Reflect(engine::Reflector& r) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine SwingRoutine(SaberSwing swing);
};

} // namespace game
