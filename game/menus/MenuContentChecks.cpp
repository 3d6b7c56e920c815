// Load-time checks of the start menu and the currency: a missing part would throw at the first
// purchase or the first coin burst, and maxima below the values a player starts with (or negative
// prices) would sell upgrades past their end or pay the buyer; found when the content loads, they
// stop the game naming the file, object and field.
#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentChecks.h"
#include "engine/assets/ContentChecks.h"
#include "engine/render/TextMesh.h"
#include "game/menus/CurrencyContainer.h"
#include "game/menus/IncomeText.h"
#include "game/menus/MoneyShow.h"
#include "game/menus/StartMenu.h"
#include "korvane/Pooling/UniversalPoolObject.h"

#include <optional>
#include <string>
#include <utility>

namespace game {

namespace {

using Problem = std::optional<engine::FieldProblem>;

// Shared by both tables in MissingPart. The text in what must read on from "needs", as in "the
// start menu needs this int property".
Problem Missing(const char* field, const char* what) {
    return engine::FieldProblem{field, std::string("the start menu needs ") + what};
}

// Reports the first gap in table order, screen parts before properties. A field newly added to
// StartMenu is checked only once it is listed in one of the two tables.
Problem MissingPart(const StartMenu& menu) {
    // Each reference is reduced to a bool while the table is built, so references of different
    // types fit in one array.
    const std::pair<const char*, bool> parts[] = {
        {"_startMenu", bool(menu._startMenu)},
        {"_incomeButton", bool(menu._incomeButton)},
        {"_sizeButton", bool(menu._sizeButton)},
        {"_sizePriceText", bool(menu._sizePriceText)},
        {"_incomePriceText", bool(menu._incomePriceText)},
        {"_sizeLevelText", bool(menu._sizeLevelText)},
        {"_incomeLevelText", bool(menu._incomeLevelText)},
        {"PriceSizeText", bool(menu.PriceSizeText)},
        {"MAXText", bool(menu.MAXText)},
        {"MaxTextIncome", bool(menu.MaxTextIncome)},
        {"IncomeTransform", bool(menu.IncomeTransform)},
    };
    for (auto [field, present] : parts)
        if (!present) return Missing(field, "this part of its screen");
    // Holds pointers, so the menu's own properties are tested and none is copied.
    const std::pair<const char*, const korvane::MVVM::Property<int>*> properties[] = {
        {"_currentMoney", &menu._currentMoney},
        {"_sizePrice", &menu._sizePrice},
        {"_incomePrice", &menu._incomePrice},
        {"_plusBatteriesCount", &menu._plusBatteriesCount},
        {"_incomeInteractions", &menu._incomeInteractions},
        {"_incomeBoss", &menu._incomeBoss},
        {"_startBatteries", &menu._startBatteries},
        {"_maxBatteriesCount", &menu._maxBatteriesCount},
        {"_sizeLevel", &menu._sizeLevel},
        {"_incomeLevel", &menu._incomeLevel},
        {"_maxIncome", &menu._maxIncome},
        {"plusIncome", &menu.plusIncome},
    };
    for (auto [field, property] : properties)
        if (!property->HasReference()) return Missing(field, "this int property");
    return std::nullopt;
}

// Zero passes, so a free upgrade is allowed; -1 is reported.
Problem NegativeAmount(const char* field, int value) {
    if (value >= 0) return std::nullopt;
    return engine::FieldProblem{field, "is " + std::to_string(value) +
                                           "; a price or increase must be 0 or more, or buying "
                                           "would add money"};
}

// Equal values pass: a maximum of 5 with a start of 5 is accepted, while 4 with a start of 5 gives
// "is 4, below _startBatteries (5) that a player starts with".
Problem MaximumBelowStart(const char* field, int maximum, const char* startField, int start) {
    if (maximum >= start) return std::nullopt;
    return engine::FieldProblem{field, "is " + std::to_string(maximum) + ", below " + startField +
                                           " (" + std::to_string(start) +
                                           ") that a player starts with"};
}

// The values compared are the data models' as the content loads, before any save is applied.
Problem StartMenuProblem(const StartMenu& menu) {
    // Has to come first: Value() throws on a property that refers to nothing, and MissingPart has
    // tested each property read below.
    if (Problem missing = MissingPart(menu)) return missing;
    // The list is built in full before the loop starts, so all seven checks run and the first
    // problem in this order is returned. _maxIncome appears twice because it must not lie below
    // either of the two starting incomes.
    for (Problem problem :
         {NegativeAmount("_sizePrice", menu._sizePrice.Value()),
          NegativeAmount("_incomePrice", menu._incomePrice.Value()),
          NegativeAmount("plusPriceSize", menu.plusPriceSize),
          NegativeAmount("plusPriceIncome", menu.plusPriceIncome),
          MaximumBelowStart("_maxBatteriesCount", menu._maxBatteriesCount.Value(),
                            "_startBatteries", menu._startBatteries.Value()),
          MaximumBelowStart("_maxIncome", menu._maxIncome.Value(), "_incomeInteractions",
                            menu._incomeInteractions.Value()),
          MaximumBelowStart("_maxIncome", menu._maxIncome.Value(), "_incomeBoss",
                            menu._incomeBoss.Value())})
        if (problem) return problem;
    return std::nullopt;
}

// ChangeMoneyText uses both fields without testing them, and Start calls it, so a gap would
// otherwise surface when the text is first shown.
Problem MoneyShowProblem(const MoneyShow& show) {
    if (!show._money.HasReference())
        return engine::FieldProblem{"_money", "a money text needs the money property"};
    if (!show._moneyText)
        return engine::FieldProblem{"_moneyText", "a money text needs the text it writes"};
    return std::nullopt;
}

// Money is used only in Arrived, so without this check a missing property would go unnoticed until
// the end of a flight.
Problem IncomeTextProblem(const IncomeText& income) {
    if (!income.Money.HasReference())
        return engine::FieldProblem{"Money",
                                    "an income text needs the money property it pays into"};
    // The same search as in StartMovement, with the same argument, so the check and the flight
    // agree on which text counts. StartMovement skips the writing when it finds none. No field of
    // IncomeText holds the TextMesh, so the problem is reported under "transform".
    if (!income.GetComponentInChildren<engine::TextMesh>(true))
        return engine::FieldProblem{"transform",
                                    "an income text needs a TextMesh on its object or a child"};
    return std::nullopt;
}

// Keeps what stands before the first '#': "a.json#b" gives "a.json". Without a '#', find returns
// npos and substr keeps the whole path.
std::string FileOf(const engine::DataAsset& asset) {
    const std::string& path = asset.assetPath();
    return path.substr(0, path.find('#'));
}

void CheckCurrency(const CurrencyContainer& currency) {
    // Throws instead of returning, so each test below can rely on the ones before it: pool is not
    // null by the time its name goes into the last message.
    auto fault = [&](const char* field, const std::string& problem) {
        throw engine::AssetException(FileOf(currency), currency.name(), field, problem);
    };
    if (!currency.currency.HasReference())
        fault("currency", "a currency needs the int property holding its amount");
    korvane::Pooling::UniversalPoolObject* pool = currency.attractorPoolFX._pool.Get();
    if (!pool) fault("attractorPoolFX", "a currency needs the pool of its coin bursts");
    if (currency.attractorPoolFX.IsInvalid())
        fault("attractorPoolFX",
              "the pool " + pool->name() + " does not hand out PoolableParticleImage coin bursts");
}

// The initialiser does the registering, before any content is checked. The && chain runs from left
// to right and stops at the first false, so the currency check is added only if the three
// component checks returned true.
[[maybe_unused]] const bool checked =
    engine::AddComponentCheck<StartMenu>(&StartMenuProblem) &&
    engine::AddComponentCheck<MoneyShow>(&MoneyShowProblem) &&
    engine::AddComponentCheck<IncomeText>(&IncomeTextProblem) && [] {
        // A currency is a data asset and not a component, so it is checked through the asset
        // store. The first faulty one throws, and those after it are not looked at.
        engine::ContentChecks::Add(
            [](const engine::AssetStore& store, std::span<const std::string>) {
                for (const CurrencyContainer* currency : store.FindAll<CurrencyContainer>())
                    CheckCurrency(*currency);
            });
        return true;
    }();

} // namespace

} // namespace game
