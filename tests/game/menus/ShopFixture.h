/*
 * Builds a small shop on disk as JSON and, on request, runs it through the content store and the
 * scene loader. Data flows one way: the int values go into the model file, the menu fields and
 * extra objects into the scene file, and both are written anew by WriteContent(). Changes to those
 * members therefore count only if made before that call. After Load() the live events and
 * properties are looked up in the store by model path and id, and the lists of heard events and
 * haptics fill as the game runs. Tests of faulty content stop after writing and leave the loading
 * to the fault check.
 */
#pragma once
// A content folder with a shop model (money, prices, levels, incomes, start batteries, maxima and
// the two events) and a start screen wired to it, loaded and built the way the game does. Values
// and fields of a case are patched in before Load(); `heard` journals the events ("size",
// "money") and `haptics` the presets played.
#include "engine/assets/SceneFile.h"
#include "engine/core/LogCapture.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scenes.h"
#include "game/menus/StartMenu.h"
#include "korvane/MVVM/DataModelEvent.h"
#include "korvane/MVVM/DataModelProperty.h"
#include "tests/support/ContentFolderTest.h"
#include "tests/support/DataModelJson.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace game::test {

class ShopFixture : public engine::test::ContentFolderTest {
protected:
    static constexpr const char* MODEL = "models/Shop.asset.json";
    static constexpr const char* SCENE = "scenes/Start.scene.json";

    // Int property values of the model by id; a case changes them before Load().
    std::map<std::string, int> values = {
        {"money", 100},        {"sizePrice", 100},         {"incomePrice", 50},
        {"plusBatteries", 5},  {"incomeInteractions", 10}, {"incomeBoss", 20},
        {"startBatteries", 0}, {"maxBatteries", 20},       {"sizeLevel", 1},
        {"incomeLevel", 1},    {"maxIncome", 100},         {"plusIncome", 5}};
    // Fields of the StartMenu component, merged over the wired ones.
    nlohmann::json menuPatch = nlohmann::json::object();
    // Extra root objects of the scene.
    nlohmann::json extraObjects = nlohmann::json::array();

    std::vector<std::string> heard;
    std::vector<engine::HapticPreset> haptics;
    engine::LogCapture log; // silences "Haptics: ..." lines
    // Connected when the fixture is constructed, so presets played while the scene loads are
    // recorded too.
    engine::Connection listening = engine::Haptics::played().Connect(
        [this](engine::HapticPreset preset) { haptics.push_back(preset); });

    // Joins the model's path and an id: "money" becomes "models/Shop.asset.json#money". Property()
    // and Event() build the same string for their lookups, so a change of the form has to be made
    // in all of them.
    static nlohmann::json PropertyRef(const std::string& id) {
        return {{"_property", std::string(MODEL) + "#" + id}};
    }
    static nlohmann::json EventRef(const std::string& id) {
        return {{"_event", std::string(MODEL) + "#" + id}};
    }

    // Reads values when called, so a case can change them up to that moment. The two sizes are
    // fixed here because they are floats and the map holds ints.
    nlohmann::json ModelJson() const {
        engine::test::DataModelJson model("shop");
        for (const auto& [id, value] : values) model.Add(id, "IntProperty", value);
        model.Add("minSize", "FloatProperty", 1.0);
        model.Add("maxSize", "FloatProperty", 3.0);
        model.Add("sizeChanged", "VoidEvent");
        model.Add("moneyChanged", "VoidEvent");
        return model.ToJson();
    }

    // An upgrade button with its price group (which carries the price text), max badge and level.
    static nlohmann::json Button(const std::string& name) {
        // The child names are part of the references in MenuJson(), such as "#start/Size/Price",
        // so renaming one here breaks the menu's wiring. Only the max badge starts inactive.
        auto text = [](const std::string& child, bool active = true) {
            return nlohmann::json{
                {"name", child},
                {"active", active},
                {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}};
        };
        return {{"name", name},
                {"components",
                 {{{"type", "RectTransform"}}, {{"type", "Image"}}, {{"type", "Button"}}}},
                {"children", {text("Price"), text("Max", false), text("Level")}}};
    }

    // Several fields share a target on purpose: _sizePriceText and PriceSizeText both lead to the
    // Price child of Size, as _incomePriceText and IncomeTransform do for Income. The two price
    // increases are plain numbers and not properties, so a case changes them through menuPatch and
    // not through values.
    nlohmann::json MenuJson() const {
        nlohmann::json menu = {{"type", "StartMenu"},
                               {"_startMenu", "#start"},
                               {"_currentMoney", PropertyRef("money")},
                               {"_incomeButton", "#start/Income"},
                               {"_sizeButton", "#start/Size"},
                               {"_sizePrice", PropertyRef("sizePrice")},
                               {"_incomePrice", PropertyRef("incomePrice")},
                               {"_sizePriceText", "#start/Size/Price"},
                               {"_incomePriceText", "#start/Income/Price"},
                               {"_plusBatteriesCount", PropertyRef("plusBatteries")},
                               {"_onHoleSizeChangedLong", EventRef("sizeChanged")},
                               {"_incomeInteractions", PropertyRef("incomeInteractions")},
                               {"_incomeBoss", PropertyRef("incomeBoss")},
                               {"_startBatteries", PropertyRef("startBatteries")},
                               {"_maxBatteriesCount", PropertyRef("maxBatteries")},
                               {"_sizeLevelText", "#start/Size/Level"},
                               {"_incomeLevelText", "#start/Income/Level"},
                               {"_sizeLevel", PropertyRef("sizeLevel")},
                               {"_incomeLevel", PropertyRef("incomeLevel")},
                               {"_maxIncome", PropertyRef("maxIncome")},
                               {"PriceSizeText", "#start/Size/Price"},
                               {"MAXText", "#start/Size/Max"},
                               {"MaxTextIncome", "#start/Income/Max"},
                               {"IncomeTransform", "#start/Income/Price"},
                               {"plusIncome", PropertyRef("plusIncome")},
                               {"plusPriceSize", 30},
                               {"plusPriceIncome", 25},
                               {"_onMoneySumChanged", EventRef("moneyChanged")}};
        // Applied last, so the patch wins over the wiring above. As a merge patch it replaces a
        // field that has a value and removes one that is null.
        menu.merge_patch(menuPatch);
        return menu;
    }

    void WriteContent() {
        // Clears whatever an earlier call or a test wrote, so a test's own extra files have to be
        // written after this method.
        std::filesystem::remove_all(root);
        WriteJson("build.json", {{"scenes", {SCENE}}});
        WriteJson(MODEL, ModelJson());
        nlohmann::json objects = {
            {{"name", "UI"},
             {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}}},
             {"children",
              {{{"name", "Start"},
                {"id", "start"},
                {"components", {{{"type", "RectTransform"}}, {{"type", "Menu"}}, MenuJson()}},
                {"children", {Button("Size"), Button("Income")}}}}}}};
        // Added after the UI object, as roots of the same scene, so they can be given references
        // by id like "#moneyText".
        for (const nlohmann::json& extra : extraObjects) objects.push_back(extra);
        WriteJson(SCENE, {{"objects", objects}});
    }

    // Writes the content, loads it and builds the start scene; the menu opens with it.
    StartMenu& Load() {
        WriteContent();
        // The order matters from here on. The store must be filled before Event() can find
        // anything in it, and the listeners are attached before the scene is built, so that events
        // raised while the menu starts are heard as well.
        engine::Content::Load(store, root);
        // The pointer is copied into the listener, which outlives this loop; it stays valid
        // because it points to a string literal.
        for (const char* id : {"sizeChanged", "moneyChanged"})
            Event(id).Invoked().Add([this, id] { heard.emplace_back(id); });
        engine::BuildSettings::SetScenes({SCENE});
        // Has to be in place before the scene is requested, as it makes the scene loader read from
        // this store.
        engine::SceneFile::UseAsContentLoader(store);
        engine::Scenes::LoadSceneImmediate(SCENE);
        // Relies on the scene holding a StartMenu, which WriteContent() puts on the Start object.
        return *engine::FindFirstObjectByType<StartMenu>();
    }

    // Needs content that has been loaded and an id that ModelJson() adds as an event, since the
    // result of the lookup is dereferenced directly.
    korvane::MVVM::DataModelEvent<>& Event(const std::string& id) {
        return *store.Find<korvane::MVVM::DataModelEvent<>>(std::string(MODEL) + "#" + id);
    }
    // T must match the type the model declares: int for the entries of values, float for minSize
    // and maxSize.
    template <class T = int> korvane::MVVM::DataModelProperty<T>& Property(const std::string& id) {
        return *store.Find<korvane::MVVM::DataModelProperty<T>>(std::string(MODEL) + "#" + id);
    }
    // Reads the live property in the store. The number in values is only what was written to the
    // file and does not follow purchases.
    int Value(const std::string& id) { return Property(id).Value(); }
};

} // namespace game::test
