// Load-time checks of the finish and its screens: a finish that cannot be filled or misses a
// part the fight needs would fail at the end of a run, after the player earned it; found when
// the scene loads, it stops the game naming object and field.
#include "engine/assets/ComponentChecks.h"
#include "engine/core/NumberFormat.h"
#include "game/finish/BossStats.h"
#include "game/finish/FightMenu.h"
#include "game/finish/FinishLine.h"

#include <cmath>
#include <string>

namespace game {

namespace {

// The text in what completes the sentence: "the chest" gives "the finish needs the chest".
std::optional<engine::FieldProblem> Missing(const char* field, const std::string& what) {
    return engine::FieldProblem{field, "the finish needs " + what};
}

// Returns the first problem in the order of the tests, or nullopt when there is none, so a finish
// with several gaps reports only one of them. _fillFeedback and the three events are not tested,
// because FinishLine skips them when they are unset.
std::optional<engine::FieldProblem> FinishProblem(const FinishLine& finish) {
    // The comparison is negated so that NaN, which compares false with everything, is rejected
    // along with zero and negatives; infinity passes it and needs isfinite. ShowFillBar divides by
    // this price.
    if (!(finish.BatteriesPrice > 0) || !std::isfinite(finish.BatteriesPrice))
        return engine::FieldProblem{"BatteriesPrice",
                                    "the bar must take a positive number of batteries, not " +
                                        engine::FormatGeneral(finish.BatteriesPrice, 7)};
    if (!finish.CurrentBatteriesCount.HasReference())
        return Missing("CurrentBatteriesCount", "the saved property of the bar's fill");
    if (!finish._textMeshPro) return Missing("_textMeshPro", "the text showing the price");
    if (!finish._textMeshPro02) return Missing("_textMeshPro02", "the text showing the fill");
    if (!finish.FlyObject) return Missing("FlyObject", "the point batteries fly to");
    if (!finish._fill) return Missing("_fill", "the bar's image");
    if (!finish.Saber) return Missing("Saber", "the saber's transform");
    // Start copies this value into BossHPProperty, and SwingRoutine takes a health of 0 or less as
    // defeat, so a boss starting at 0 would be beaten by the first swing.
    if (!(finish._bossHP > 0) || !std::isfinite(finish._bossHP))
        return engine::FieldProblem{"_bossHP", "the boss must start with positive health, not " +
                                                   engine::FormatGeneral(finish._bossHP, 7)};
    if (!finish.BossHPProperty.HasReference())
        return Missing("BossHPProperty", "the property of the boss's health");
    if (!finish._bossAnimator) return Missing("_bossAnimator", "the boss's animator");
    if (!finish._chest) return Missing("_chest", "the chest");
    if (!finish._openChestTween) return Missing("_openChestTween", "the runner opening the chest");
    if (!finish._chestRewardPivot)
        return Missing("_chestRewardPivot", "the point the chest's coins start from");
    if (!finish.BossIncome.HasReference())
        return Missing("BossIncome", "the property of the chest's money");
    if (!finish._chestRewardCurrency)
        return Missing("_chestRewardCurrency", "the currency the chest pays in");
    return std::nullopt;
}

// _saberAttack may stay unset, since AttackRoutine tests it before raising it; the button is used
// without a test as soon as the screen is enabled.
std::optional<engine::FieldProblem> FightMenuProblem(const FightMenu& menu) {
    if (!menu._attackButton)
        return engine::FieldProblem{"_attackButton", "the fight screen needs its attack button"};
    return std::nullopt;
}

// _bossHP may still be 0 at load, since SetBossHP fills it in from the property at run time.
std::optional<engine::FieldProblem> BossStatsProblem(const BossStats& stats) {
    if (!stats.fill) return engine::FieldProblem{"fill", "the boss's health bar needs its image"};
    if (!stats._bossCurrentHP.HasReference())
        return engine::FieldProblem{"_bossCurrentHP",
                                    "the boss's health bar needs the property of the health"};
    return std::nullopt;
}

// The registration is a side effect of initialising this constant, which nothing reads. The chain
// runs left to right, so each check after the first is added only if the one before it returned
// true.
[[maybe_unused]] const bool checked = engine::AddComponentCheck<FinishLine>(&FinishProblem) &&
                                      engine::AddComponentCheck<FightMenu>(&FightMenuProblem) &&
                                      engine::AddComponentCheck<BossStats>(&BossStatsProblem);

} // namespace

} // namespace game
