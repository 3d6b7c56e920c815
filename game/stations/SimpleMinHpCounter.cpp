/*
 * Keeps a shared countdown: TrySetHp can only lower an installed value, Damage takes one off, and
 * both go through ShowHp, which updates the text and picks the runner.
 */
#include "game/stations/SimpleMinHpCounter.h"

#include "engine/reflect/Reflector.h"
#include "game/GameRegistration.h"

#include <string>

namespace game {

void SimpleMinHpCounter::TrySetHp(std::int32_t hp) {
    // With 5 installed, a call with 8 is ignored and one with 3 takes over. The flag lets the
    // first value in, since _hp starts at 0 and a positive one would fail the comparison.
    if (_isInstalled && hp >= _hp) return;
    _isInstalled = true;
    _hp = hp;
    ShowHp();
}

void SimpleMinHpCounter::Damage() {
    --_hp;
    ShowHp();
}

void SimpleMinHpCounter::ShowHp() {
    // Damage has no lower bound, so below 0 the text stays at 0 and the remove runner is not
    // started again.
    if (_hp < 0) return;
    if (_text) _text->SetText(std::to_string(_hp));
    engine::Ref<korvane::Tweening::TweenRunnerBase>& runner =
        _hp != 0 ? _damageTween : _removeTween;
    if (runner) runner->Run();
}

void SimpleMinHpCounter::Reflect(engine::Reflector& r) {
    r.Field("_text", _text);
    r.Field("_damageTween", _damageTween);
    r.Field("_removeTween", _removeTween);
    r.Field("_isInstalled", _isInstalled);
    r.Field("_hp", _hp);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::SimpleMinHpCounter);
