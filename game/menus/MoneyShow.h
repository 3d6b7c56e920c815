#pragma once
// A text showing the player's money; the money's change event calls ChangeMoneyText, and it shows
// the value before its first frame.
//   { "type": "MoneyShow", "_money": { "_property": "models/PlayerProgress.asset.json#money" },
//     "_moneyText": "#money" }
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "korvane/MVVM/Property.h"

namespace engine::ui {
class Text;
}

namespace game {

class MoneyShow final : public engine::Component {
public:
    korvane::MVVM::Property<int> _money;
    engine::Ref<engine::ui::Text> _moneyText;

    void ChangeMoneyText();

    void Reflect(engine::Reflector& r) override;

protected:
    void Start() override { ChangeMoneyText(); }
};

} // namespace game
