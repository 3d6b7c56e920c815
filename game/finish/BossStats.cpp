/*
 * Fills the bar with the current health divided by _bossHP, which SetBossHP takes from the
 * property and must find above zero. With 50 stored as the full bar, a health of 20 fills 0.4.
 */
#include "game/finish/BossStats.h"

#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/canvas/Image.h"
#include "game/GameRegistration.h"

namespace game {

void BossStats::SetBossHP() {
    _bossHP = _bossCurrentHP.Value();
    ShowHPBar();
}

void BossStats::ShowHPBar() { fill->SetFillAmount(_bossCurrentHP.Value() / _bossHP); }

void BossStats::Reflect(engine::Reflector& r) {
    r.Field("fill", fill);
    r.Field("_bossHP", _bossHP);
    r.Field("_bossCurrentHP", _bossCurrentHP);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::BossStats);
ENGINE_REGISTER_METHOD(game::BossStats, SetBossHP);
ENGINE_REGISTER_METHOD(game::BossStats, ShowHPBar);
