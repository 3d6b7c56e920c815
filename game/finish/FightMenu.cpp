/*
 * Turns a press into a haptic tap, the bound attack event and a timed lock on the button.
 * InflictAttack starts AttackRoutine, which raises the event, locks the button and unlocks it
 * after the wait, while EndActivate unlocks it at once.
 */
#include "game/finish/FightMenu.h"

#include "engine/haptics/Haptics.h"
#include "engine/loop/Waits.h"
#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/canvas/Button.h"
#include "game/GameRegistration.h"

namespace game {

// Unlocks the button on each showing, so a lock left from an earlier one does not carry over.
void FightMenu::OnEnable() { EndActivate(); }

void FightMenu::EndActivate() { _attackButton->SetInteractable(true); }

void FightMenu::InflictAttack() {
    engine::Haptics::PlayPreset(engine::HapticPreset::LightImpact);
    StartCoroutine(AttackRoutine());
}

engine::Routine FightMenu::AttackRoutine() {
    if (_saberAttack.HasReference()) _saberAttack.Invoke();
    _attackButton->SetInteractable(false);
    co_await engine::Seconds{ATTACK_LOCK_TIME};
    _attackButton->SetInteractable(true);
}

void FightMenu::Reflect(engine::Reflector& r) {
    r.Field("_saberAttack", _saberAttack);
    r.Field("_attackButton", _attackButton);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::FightMenu);
ENGINE_REGISTER_METHOD(game::FightMenu, InflictAttack);
ENGINE_REGISTER_METHOD(game::FightMenu, EndActivate);
