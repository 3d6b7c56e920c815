// Broken shop content stops the load naming the file, object and field: a start screen missing a
// part or with maxima below the starting values, a money text without its text, an income text
// without a TextMesh, a currency without its coin pool.
#include "tests/game/menus/ShopFixture.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

class MenuContentChecksTest : public game::test::ShopFixture {};

TEST_F(MenuContentChecksTest, AStartScreenThatCannotSellFailsTheLoad) {
    struct Case {
        const char* what;
        // Edits numbers of the model, while patch edits fields of the StartMenu component. No case
        // uses both, so a fault points back to one change.
        std::map<std::string, int> changed;
        // MenuJson() applies this as a JSON merge patch, in which null deletes a key: the "no size
        // button" case writes a file without _sizeButton, not one with a null in it.
        json patch;
        const char* field; // empty when the content loads
        const char* problem;
    };
    // The limits are inclusive: maxBatteries 0 with startBatteries 0, and maxIncome 20 with
    // incomeBoss 20, still load. A maxIncome of 15 lies between the station's 10 and the chest's
    // 20, so only the chest can be named. A maxIncome of 5 is below both, and the case expects the
    // station's field, which fixes which of the two is reported.
    const Case cases[] = {
        {"sound content", {}, json::object(), "", ""},
        {"maxima equal to the start values",
         {{"maxBatteries", 0}, {"maxIncome", 20}},
         json::object(),
         "",
         ""},
        {"no size button",
         {},
         {{"_sizeButton", nullptr}},
         "StartMenu._sizeButton",
         "needs this part"},
        {"no max badge",
         {},
         {{"MaxTextIncome", nullptr}},
         "StartMenu.MaxTextIncome",
         "needs this part"},
        {"no money property",
         {},
         {{"_currentMoney", nullptr}},
         "StartMenu._currentMoney",
         "needs this int property"},
        {"a battery maximum below the start",
         {{"startBatteries", 8}, {"maxBatteries", 5}},
         json::object(),
         "StartMenu._maxBatteriesCount",
         "is 5, below _startBatteries (8)"},
        {"an income maximum below the chest income",
         {{"maxIncome", 15}},
         json::object(),
         "StartMenu._maxIncome",
         "is 15, below _incomeBoss (20)"},
        {"an income maximum below the station income",
         {{"maxIncome", 5}},
         json::object(),
         "StartMenu._maxIncome",
         "is 5, below _incomeInteractions (10)"},
        {"a negative price",
         {{"sizePrice", -10}},
         json::object(),
         "StartMenu._sizePrice",
         "is -10; a price or increase must be 0 or more"},
        {"a negative price increase",
         {},
         {{"plusPriceIncome", -1}},
         "StartMenu.plusPriceIncome",
         "must be 0 or more"},
    };
    // The fixture's values are put back for each case. Without that, the maxBatteries of 5 from
    // one case would still be there in the next and the wrong fault could be reported.
    const auto defaults = values;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        values = defaults;
        for (const auto& [id, value] : c.changed) values[id] = value;
        menuPatch = c.patch;
        // Only writes the files. Load() is not used, because it would go on to build the scene and
        // look for a start menu.
        WriteContent();
        ExpectLoadFault(*c.field ? SCENE : "", *c.field ? "UI/Start" : "", c.field, c.problem);
    }
}

TEST_F(MenuContentChecksTest, MoneyAndIncomeTextsWithoutWhatTheyWriteFailTheLoad) {
    const json money = {{"_money", PropertyRef("money")}, {"_moneyText", "#moneyText"}};
    // A child that carries the TextMesh, used by the last case so that the missing money is the
    // only thing left to report there.
    const json text = {{"name", "Amount"}, {"components", {{{"type", "TextMesh"}}}}};
    struct Case {
        const char* what;
        json object;
        const char* field;
        const char* problem;
    };
    // The cases come in pairs, and each one keeps the part its partner lacks: the text is missing
    // while the money is wired, then the other way round. That way the fault cannot be mistaken
    // for the partner's.
    const Case cases[] = {
        {"a money text without its text",
         {{"name", "Money"},
          {"components", {{{"type", "MoneyShow"}, {"_money", PropertyRef("money")}}}}},
         "MoneyShow._moneyText",
         "needs the text it writes"},
        {"a money text without the money",
         {{"name", "Money"},
          {"id", "moneyText"},
          {"components",
           {{{"type", "RectTransform"}},
            {{"type", "Text"}},
            {{"type", "MoneyShow"}, {"_moneyText", "#moneyText"}}}}},
         "MoneyShow._money",
         "needs the money property"},
        {"an income text without a TextMesh",
         {{"name", "Income"},
          {"components", {{{"type", "IncomeText"}, {"Money", PropertyRef("money")}}}}},
         "IncomeText.transform",
         "needs a TextMesh on its object or a child"},
        {"an income text without the money",
         {{"name", "Income"}, {"components", {{{"type", "IncomeText"}}}}, {"children", {text}}},
         "IncomeText.Money",
         "needs the money property"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Assigned anew on each pass, so the object of the previous case is gone. json::array
        // keeps the single object inside a list, whose elements WriteContent() adds as root
        // objects beside the UI.
        extraObjects = json::array({c.object});
        WriteContent();
        // The expected object name is read from the case itself, so renaming an object in the
        // table needs no second edit.
        ExpectLoadFault(SCENE, c.object["name"], c.field, c.problem);
    }
}

TEST_F(MenuContentChecksTest, ACurrencyWithoutItsCoinPoolFailsTheLoad) {
    const json currency = {{"type", "CurrencyContainer"}, {"currency", PropertyRef("money")}};
    // Patches a copy, so the cases share one base and do not affect each other. The base has an
    // amount but no pool, which makes it the "no pool" case as it stands; a null for "currency"
    // removes the amount.
    auto patched = [&](const json& change) {
        json changed = currency;
        changed.merge_patch(change);
        return changed;
    };
    struct Case {
        const char* what;
        json content;
        const char* field;
        const char* problem;
    };
    // The last case has no pool either, yet expects the fault about the amount, so the amount has
    // to be reported ahead of the pool.
    const Case cases[] = {
        {"no pool", currency, "attractorPoolFX", "needs the pool of its coin bursts"},
        {"a pool of something else",
         patched({{"attractorPoolFX", {{"_pool", "pooling/Sparks.asset.json"}}}}),
         "attractorPoolFX", "does not hand out PoolableParticleImage"},
        {"no amount", patched({{"currency", nullptr}}), "currency",
         "needs the int property holding its amount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to come before the WriteJson calls below, because it deletes the whole folder and
        // would take their files with it.
        WriteContent();
        WriteJson("templates/Spark.template.json",
                  {{"name", "Spark"},
                   {"components", {{{"type", "ParticleSystem"}}, {{"type", "PoolableParticle"}}}}});
        // A complete pool, with a type and a matching template, that hands out PoolableParticle.
        // Its only mismatch with the currency is the type, so the second case tests that and not a
        // broken pool. It is written for the other cases too, which do not refer to it.
        WriteJson("pooling/Sparks.asset.json",
                  {{"type", "UniversalPoolObject"},
                   {"_serializedTargetType",
                    {{"_type", "korvane.Pooling.Runtime.PoolableParticle"},
                     {"_assembly", "korvane.Pooling.Runtime"}}},
                   {"_elementTemplate", "templates/Spark.template.json"}});
        WriteJson("Coins.asset.json", c.content);
        // The currency has no name of its own in the JSON; the object name expected in the fault
        // is the file name without its extensions.
        ExpectLoadFault("Coins.asset.json", "Coins", c.field, c.problem);
    }
}

} // namespace
