/*
 * Sells two upgrades against one money property and keeps the texts and buttons in step with the
 * result. Each purchase takes the money first, then raises the upgraded values, the price and the
 * level, and ends by rewriting the texts and checking the buttons. That check has to come last
 * because it reads the new money, price and totals.
 */
#include "game/menus/StartMenu.h"

#include "engine/haptics/Haptics.h"
#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/Text.h"
#include "game/GameRegistration.h"
#include "game/batteries/BatteryCountManager.h"
#include "game/menus/SaturatingAdd.h"
#include "korvane/Components/Menu.h"

#include <string>

namespace game {

namespace {

// The sum stays at the int32 limit: a price of 2147483640 raised by 10 becomes 2147483647.
void Increase(korvane::MVVM::Property<int>& property, int amount) {
    property.SetValue(SaturatingAdd(property.Value(), amount));
}

// Events are optional: a menu nobody listens to still sells.
void Raise(korvane::MVVM::Event<>& event) {
    if (event.HasReference()) event.Invoke();
}

void SetShown(engine::Ref<engine::Transform>& part, bool shown) {
    part->gameObject().SetActive(shown);
}

} // namespace

void StartMenu::OnEnable() {
    ShowPricesAndLevels();
    CheckPrices();
}

// Tests and deducts together, so a caller must return on false before it changes anything. With 50
// money, a price of 50 passes and leaves 0, while 51 fails without a haptic or a write.
bool StartMenu::Pay(int price) {
    const int money = _currentMoney.Value();
    if (money < price) return false;
    engine::Haptics::PlayPreset(engine::HapticPreset::SoftImpact);
    _currentMoney.SetValue(money - price);
    return true;
}

void StartMenu::UpgradeSize() {
    if (!Pay(_sizePrice.Value())) return;
    Increase(_startBatteries, _plusBatteriesCount.Value());
    // Set before the events are raised, so a listener that reads the static count finds the new
    // total.
    BatteryCountManager::BatteriesCount = _startBatteries.Value();
    Raise(_onHoleSizeChangedLong);
    // At this point the money is already reduced, but the price and level still hold their old
    // values for a listener that reads them.
    Raise(_onMoneySumChanged);
    Increase(_sizePrice, plusPriceSize);
    Increase(_sizeLevel, 1);
    ShowPricesAndLevels();
    CheckPrices();
}

void StartMenu::UpgradeIncome() {
    if (!Pay(_incomePrice.Value())) return;
    // Both incomes take the same step but keep separate totals, so they may reach the maximum at
    // different times.
    Increase(_incomeInteractions, plusIncome.Value());
    Increase(_incomeBoss, plusIncome.Value());
    Raise(_onMoneySumChanged);
    Increase(_incomePrice, plusPriceIncome);
    Increase(_incomeLevel, 1);
    ShowPricesAndLevels();
    CheckPrices();
}

void StartMenu::ActivateEvent() { _startMenu->Close(); }

void StartMenu::ShowPricesAndLevels() {
    _sizePriceText->SetText(std::to_string(_sizePrice.Value()));
    _incomePriceText->SetText(std::to_string(_incomePrice.Value()));
    _sizeLevelText->SetText("Level " + std::to_string(_sizeLevel.Value()));
    _incomeLevelText->SetText("Level " + std::to_string(_incomeLevel.Value()));
}

// Affordability is set first and the maxima override it, so an upgrade at its maximum stays
// disabled however much money there is. Below the maximum, the price groups and badges are left as
// they were.
void StartMenu::CheckPrices() {
    const int money = _currentMoney.Value();
    _incomeButton->SetInteractable(money >= _incomePrice.Value());
    _sizeButton->SetInteractable(money >= _sizePrice.Value());
    // A step can jump over the maximum, for example from 9 to 12 with a maximum of 10, so this
    // tests for "at least" and not for equality.
    if (_startBatteries.Value() >= _maxBatteriesCount.Value()) {
        _sizeButton->SetInteractable(false);
        SetShown(PriceSizeText, false);
        SetShown(MAXText, true);
    }
    // One income at the maximum ends the upgrade for both: with a maximum of 100, values of 100
    // and 40 already disable the button.
    if (_incomeInteractions.Value() >= _maxIncome.Value() ||
        _incomeBoss.Value() >= _maxIncome.Value()) {
        _incomeButton->SetInteractable(false);
        SetShown(IncomeTransform, false);
        _incomeLevelText->SetText("Level " + std::to_string(_incomeLevel.Value()));
        SetShown(MaxTextIncome, true);
    }
}

// These strings are the keys used in scene data, so renaming a member must leave its string
// unchanged.
void StartMenu::Reflect(engine::Reflector& r) {
    r.Field("_startMenu", _startMenu);
    r.Field("_currentMoney", _currentMoney);
    r.Field("_incomeButton", _incomeButton);
    r.Field("_sizeButton", _sizeButton);
    r.Field("_sizePrice", _sizePrice);
    r.Field("_incomePrice", _incomePrice);
    r.Field("_sizePriceText", _sizePriceText);
    r.Field("_incomePriceText", _incomePriceText);
    r.Field("_plusBatteriesCount", _plusBatteriesCount);
    r.Field("_onHoleSizeChangedLong", _onHoleSizeChangedLong);
    r.Field("_incomeInteractions", _incomeInteractions);
    r.Field("_incomeBoss", _incomeBoss);
    r.Field("_startBatteries", _startBatteries);
    r.Field("_maxBatteriesCount", _maxBatteriesCount);
    r.Field("_sizeLevelText", _sizeLevelText);
    r.Field("_incomeLevelText", _incomeLevelText);
    r.Field("_sizeLevel", _sizeLevel);
    r.Field("_incomeLevel", _incomeLevel);
    r.Field("_maxIncome", _maxIncome);
    r.Field("PriceSizeText", PriceSizeText);
    r.Field("MAXText", MAXText);
    r.Field("MaxTextIncome", MaxTextIncome);
    r.Field("IncomeTransform", IncomeTransform);
    r.Field("plusIncome", plusIncome);
    r.Field("plusPriceSize", plusPriceSize);
    r.Field("plusPriceIncome", plusPriceIncome);
    r.Field("_onMoneySumChanged", _onMoneySumChanged);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::StartMenu);
ENGINE_REGISTER_METHOD(game::StartMenu, UpgradeSize);
ENGINE_REGISTER_METHOD(game::StartMenu, UpgradeIncome);
ENGINE_REGISTER_METHOD(game::StartMenu, ActivateEvent);
