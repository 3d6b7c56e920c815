/*
 * Writes the money as plain digits into a text, at Start and on each later call of the registered
 * method.
 */
#include "game/menus/MoneyShow.h"

#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/canvas/Text.h"
#include "game/GameRegistration.h"

#include <string>

namespace game {

void MoneyShow::ChangeMoneyText() { _moneyText->SetText(std::to_string(_money.Value())); }

void MoneyShow::Reflect(engine::Reflector& r) {
    r.Field("_money", _money);
    r.Field("_moneyText", _moneyText);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::MoneyShow);
// Registered so that the money's change event can call it.
ENGINE_REGISTER_METHOD(game::MoneyShow, ChangeMoneyText);
