/*
 * Changes the shared battery count and announces it through events bound in data. The public
 * operations call Change first and raise events afterwards, so listeners read the new count. They
 * differ in the change event they raise, immediate or long, and in the event that follows when a
 * loss leaves the count at 0 or below.
 */
#include "game/batteries/BatteryCountManager.h"

#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/Reflector.h"
#include "game/GameRegistration.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

// Unset events are optional wiring (a level without a finish has no win-without-chest screen).
void Raise(korvane::MVVM::Event<>& event) {
    if (event.HasReference()) event.Invoke();
}

} // namespace

void BatteryCountManager::Change(std::int64_t delta) {
    // The sum is made in 64 bits so that it can be clamped before narrowing: 2147483647 + 5 stays
    // 2147483647.
    const std::int64_t sum = std::int64_t(BatteriesCount) + delta;
    BatteriesCount = std::int32_t(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void BatteryCountManager::AddCount(int count) {
    Change(count);
    Raise(_onBatteriesCountChange);
}

void BatteryCountManager::AddCountLong(int count) {
    Change(count);
    Raise(_onBatteriesCountChangeLong);
}

void BatteryCountManager::MinusCount(int count) {
    // Widened before negating, because the lowest int has no positive counterpart in 32 bits.
    Change(-std::int64_t(count));
    Raise(_onBatteriesCountChange);
    // Tests the state, not the crossing of zero: taking 0 from a count already at 0 raises the
    // event too. It comes after the change event, so the listeners of that one have been called
    // first.
    if (BatteriesCount <= 0) Raise(_onFailReached);
}

void BatteryCountManager::MinusCountLong(int count) {
    Change(-std::int64_t(count));
    Raise(_onBatteriesCountChangeLong);
    if (BatteriesCount <= 0) Raise(_onFailReached);
}

void BatteryCountManager::MinusCountLongEnd(int count) {
    Change(-std::int64_t(count));
    Raise(_onBatteriesCountChangeLong);
    if (BatteriesCount <= 0) Raise(_winScreenWithoutChest);
}

void BatteryCountManager::Start() { Raise(_onBatteriesCountChange); }

void BatteryCountManager::Reflect(engine::Reflector& r) {
    r.Field("_onBatteriesCountChange", _onBatteriesCountChange);
    r.Field("_onBatteriesCountChangeLong", _onBatteriesCountChangeLong);
    r.Field("_onFailReached", _onFailReached);
    r.Field("_winScreenWithoutChest", _winScreenWithoutChest);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::BatteryCountManager);
ENGINE_REGISTER_METHOD(game::BatteryCountManager, AddCount);
ENGINE_REGISTER_METHOD(game::BatteryCountManager, AddCountLong);
ENGINE_REGISTER_METHOD(game::BatteryCountManager, MinusCount);
ENGINE_REGISTER_METHOD(game::BatteryCountManager, MinusCountLong);
ENGINE_REGISTER_METHOD(game::BatteryCountManager, MinusCountLongEnd);
