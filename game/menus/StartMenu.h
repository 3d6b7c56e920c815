#pragma once
// The start screen's two upgrades, bought with the player's money: size (more batteries at the
// start of every run) and income (more money per station and from the chest). Prices and levels
// grow with every purchase and stop at the configured maxima; all values live in saved data
// models, the menu only reads and writes them. Opening the screen shows them and sets which
// button can be pressed.
//   { "type": "StartMenu", "_startMenu": "#start", "_currentMoney": { "_property": "..#money" },
//     "_sizeButton": "#start/Size", "_sizePrice": { "_property": "..#sizePrice" }, ... }
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "korvane/MVVM/Event.h"
#include "korvane/MVVM/Property.h"

#include <cstdint>

namespace engine {
class Transform;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace engine

namespace korvane::Components {
class Menu;
}

namespace game {

class StartMenu final : public engine::Component {
public:
    engine::Ref<korvane::Components::Menu> _startMenu;
    korvane::MVVM::Property<int> _currentMoney;
    engine::Ref<engine::ui::Button> _incomeButton;
    engine::Ref<engine::ui::Button> _sizeButton;

    korvane::MVVM::Property<int> _sizePrice;
    korvane::MVVM::Property<int> _incomePrice;
    engine::Ref<engine::ui::Text> _sizePriceText;
    engine::Ref<engine::ui::Text> _incomePriceText;
    korvane::MVVM::Property<int> _plusBatteriesCount; // start batteries added per size upgrade
    korvane::MVVM::Event<> _onHoleSizeChangedLong;

    korvane::MVVM::Property<int> _incomeInteractions; // money per completed station
    korvane::MVVM::Property<int> _incomeBoss;         // money from the chest
    korvane::MVVM::Property<int> _startBatteries;
    korvane::MVVM::Property<int> _maxBatteriesCount; // start batteries at which size stops
    engine::Ref<engine::ui::Text> _sizeLevelText;
    engine::Ref<engine::ui::Text> _incomeLevelText;
    korvane::MVVM::Property<int> _sizeLevel;
    korvane::MVVM::Property<int> _incomeLevel;
    korvane::MVVM::Property<int> _maxIncome; // income at which the income upgrade stops

    engine::Ref<engine::Transform> PriceSizeText;   // the size button's price group
    engine::Ref<engine::Transform> MAXText;         // the size button's "max" badge
    engine::Ref<engine::Transform> MaxTextIncome;   // the income button's "max" badge
    engine::Ref<engine::Transform> IncomeTransform; // the income button's price group

    korvane::MVVM::Property<int> plusIncome; // income added per income upgrade
    std::int32_t plusPriceSize = 0;
    std::int32_t plusPriceIncome = 0;

    korvane::MVVM::Event<> _onMoneySumChanged;

    // The buttons' actions; nothing when the money does not cover the price.
    void UpgradeSize();
    void UpgradeIncome();
    // Closes the start screen (the run begins).
    void ActivateEvent();

    void Reflect(engine::Reflector& r) override;

protected:
    void OnEnable() override;

private:
    void ShowPricesAndLevels();
    void CheckPrices();
    // Takes the price from the money; false (and nothing taken) when it is not covered.
    bool Pay(int price);
};

} // namespace game
