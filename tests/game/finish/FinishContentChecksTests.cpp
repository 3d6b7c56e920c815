// A finish and the hole's post-game written in a scene file: a bar that takes no batteries, a
// boss without health, a part the fight or the post-game needs, or a flight of no time stops the
// load naming the object, the component and the field.
#include "tests/support/ContentFolderTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using nlohmann::json;

// Each case writes a whole valid content folder with a single field changed, so a load fault can
// be put down to that field.
class FinishContentChecksTest : public engine::test::ContentFolderTest {
protected:
    // Refers to a member of the data model by file and id: "fill" becomes
    // "models/Finish.asset.json#fill".
    static json Property(const char* id) {
        return {{"_property", std::string("models/Finish.asset.json#") + id}};
    }
    // The id is written twice, as the sub-asset's own id and as its user-defined guid, and the two
    // must agree.
    static json Member(const std::string& id, const std::string& type) {
        return {{"id", id},
                {"type", type},
                {"_guid", {{"_userDefinedId", id}, {"_usingUserDefinedId", true}}}};
    }

    // The finish, its fight screen and the boss's health bar; `field` of the component of `type`
    // is set to `value` or removed.
    void WriteFinish(const std::string& type, const std::string& field,
                     const json& value = nullptr) {
        // The folder is emptied first, so nothing written for the previous case can be loaded in
        // this one.
        std::filesystem::remove_all(root);
        WriteJson("build.json", {{"scenes", {"scenes/Finish.scene.json"}}});
        // A member needs two entries: "#fill" in the member list and the sub-asset with the id
        // "fill" it points to. A new property has to be added to both.
        WriteJson("models/Finish.asset.json",
                  {{"type", "DataModel"},
                   {"_guid", {{"_userDefinedId", "finish"}, {"_usingUserDefinedId", true}}},
                   {"_members", {"#fill", "#bossHP", "#income", "#money"}},
                   {"subAssets",
                    {Member("fill", "FloatProperty"), Member("bossHP", "FloatProperty"),
                     Member("income", "IntProperty"), Member("money", "IntProperty")}}});
        WriteJson(
            "templates/Coins.template.json",
            {{"name", "Coins"},
             {"components", {{{"type", "UIParticleImage"}}, {{"type", "PoolableParticleImage"}}}}});
        // The target type names the component that the pool's template carries. This pool also
        // serves as the wrong one in the case that gives it to the hole's `_batteryPool`.
        WriteJson(
            "pooling/Coins.asset.json",
            {{"type", "UniversalPoolObject"},
             {"_serializedTargetType",
              {{"_type", "Game.Scripts.Runtime.PoolableParticleImage"}, {"_assembly", "Game"}}},
             {"_elementTemplate", "templates/Coins.template.json"}});
        // The currency the chest pays in, joining the money property to the coin pool; the finish
        // refers to it by this path.
        WriteJson("pooling/Money.asset.json",
                  {{"type", "CurrencyContainer"},
                   {"currency", Property("money")},
                   {"attractorPoolFX", {{"_pool", "pooling/Coins.asset.json"}}}});
        // The default is an explicit empty array because a default json is null, and a child
        // without components should still carry a list.
        auto child = [](const char* name, json components = json::array()) {
            return json{{"name", name}, {"components", components}};
        };
        // References go by object id and child name, so "#finish/Price" is the child called Price
        // below. Renaming a child means changing each reference to it. The chest fills three
        // fields at once: it is the chest, the holder of the opening tween and the reward's pivot.
        json finish = {
            {"name", "Finish"},
            {"id", "finish"},
            {"components",
             {{{"type", "FinishLine"},
               {"BatteriesPrice", 10},
               {"CurrentBatteriesCount", Property("fill")},
               {"_textMeshPro", "#finish/Price"},
               {"_textMeshPro02", "#finish/Fill"},
               {"FlyObject", "#finish/Target"},
               {"_fill", "#finish/Bar"},
               {"Saber", "#finish/Saber"},
               {"_bossHP", 100},
               {"BossHPProperty", Property("bossHP")},
               {"_saberDdamage", 30},
               {"_bossAnimator", "#finish/Boss"},
               {"_chest", "#finish/Chest"},
               {"_openChestTween", "#finish/Chest"},
               {"_chestRewardPivot", "#finish/Chest"},
               {"BossIncome", Property("income")},
               {"_chestRewardCurrency", "pooling/Money.asset.json"}}}},
            {"children",
             {child("Price", {{{"type", "TextMesh"}}}), child("Fill", {{{"type", "TextMesh"}}}),
              child("Target"), child("Bar", {{{"type", "Image"}}}), child("Saber"),
              child("Boss", {{{"type", "Animator"}}}),
              child("Chest", {{{"type", "TweenRunner"}}})}}};
        // The button and the image stand on the same object as the components that use them, so
        // "#fight" serves for both the attack button and the health bar's fill.
        json screen = {{"name", "FightScreen"},
                       {"id", "fight"},
                       {"components",
                        {{{"type", "Button"}},
                         {{"type", "FightMenu"}, {"_attackButton", "#fight"}},
                         {{"type", "Image"}},
                         {{"type", "BossStats"},
                          {"fill", "#fight"},
                          {"_bossHP", 100},
                          {"_bossCurrentHP", Property("bossHP")}}}}};
        WriteJson("templates/FlyingBattery.template.json",
                  {{"name", "FlyingBattery"}, {"components", {{{"type", "FlyingBattery"}}}}});
        // The right pool for the hole: its target type is the flying battery, which its template
        // carries.
        WriteJson("pooling/FlyingBatteries.asset.json",
                  {{"type", "UniversalPoolObject"},
                   {"_serializedTargetType",
                    {{"_type", "Game.Scripts.Runtime.FlyingBattery"}, {"_assembly", "Game"}}},
                   {"_elementTemplate", "templates/FlyingBattery.template.json"}});
        // "#hole" stands for the count manager in one field and for the spawn transform in
        // another. One camera child serves both camera fields.
        json hole = {{"name", "Hole"},
                     {"id", "hole"},
                     {"components",
                      {{{"type", "BatteryCountManager"}},
                       {{"type", "PostGameManager"},
                        {"_mainCamera", "#hole/Camera"},
                        {"_mainTextCamera", "#hole/Camera"},
                        {"_cameraFlyTime", 0.5},
                        {"_cameraFlyTimeFight", 0.5},
                        {"_batteryCountManager", "#hole"},
                        {"_batterySpawnTransform", "#hole"},
                        {"_batteryPool", {{"_pool", "pooling/FlyingBatteries.asset.json"}}},
                        {"_batteryFlyDelay",
                         {{"maxIndex", 10}, {"startDuration", 0.3}, {"endDuration", 0.1}}}}}},
                     {"children", {child("Camera")}}};
        // Goes through pointers so that the change lands in the three objects themselves; a list
        // of json values would hold copies. Only their own components are searched, not those of
        // their children.
        for (json* object : {&finish, &screen, &hole})
            for (json& component : (*object)["components"]) {
                if (component["type"] != type) continue;
                // Null is the sign for removal, so a case cannot write a JSON null into a field.
                if (value.is_null())
                    component.erase(field);
                else
                    component[field] = value;
            }
        // The objects are copied into the scene here, so the field has to be changed before this
        // line.
        WriteJson("scenes/Finish.scene.json", {{"objects", {finish, screen, hole}}});
    }
};

TEST_F(FinishContentChecksTest, AFinishThatCannotBeFilledOrFoughtFailsTheLoad) {
    struct Case {
        const char* type;
        const char* field;
        json value;         // set instead of removing the field, when not null
        const char* object; // empty when the content loads
        const char* problem;
    };
    // The first row is the control: no component has the type "none", so the content stays whole
    // and must load. Without it, a fault in the shared content could pass for the one a row
    // expects. The prices 0 and -4 check that the message quotes the value found. The last two
    // rows replace a whole nested object, so the fly delay there also loses its `endDuration`.
    const Case cases[] = {
        {"none", "", nullptr, "", ""},
        {"FinishLine", "BatteriesPrice", 0, "Finish", "positive number of batteries, not 0"},
        {"FinishLine", "BatteriesPrice", -4, "Finish", "not -4"},
        {"FinishLine", "CurrentBatteriesCount", nullptr, "Finish", "bar's fill"},
        {"FinishLine", "_textMeshPro02", nullptr, "Finish", "showing the fill"},
        {"FinishLine", "FlyObject", nullptr, "Finish", "batteries fly to"},
        {"FinishLine", "_fill", nullptr, "Finish", "bar's image"},
        {"FinishLine", "Saber", nullptr, "Finish", "saber"},
        {"FinishLine", "_bossHP", 0, "Finish", "positive health, not 0"},
        {"FinishLine", "_bossAnimator", nullptr, "Finish", "boss's animator"},
        {"FinishLine", "_openChestTween", nullptr, "Finish", "opening the chest"},
        {"FinishLine", "_chestRewardCurrency", nullptr, "Finish", "currency the chest pays in"},
        {"FightMenu", "_attackButton", nullptr, "FightScreen", "attack button"},
        {"BossStats", "_bossCurrentHP", nullptr, "FightScreen", "property of the health"},
        {"PostGameManager", "_mainTextCamera", nullptr, "Hole", "camera of the world texts"},
        {"PostGameManager", "_cameraFlyTimeFight", 0, "Hole", "positive number of seconds, not 0"},
        {"PostGameManager", "_batteryPool", nullptr, "Hole", "flying batteries' pool"},
        {"PostGameManager",
         "_batteryPool",
         {{"_pool", "pooling/Coins.asset.json"}},
         "Hole",
         "does not hold FlyingBattery"},
        {"PostGameManager",
         "_batteryFlyDelay",
         {{"maxIndex", 3}, {"startDuration", -1}},
         "Hole",
         "times of 0 or more"},
    };
    for (const Case& c : cases) {
        // Names the row in a failure, such as "FinishLine.Saber", since all rows share the same
        // check.
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        WriteFinish(c.type, c.field, c.value);
        // An empty object name asks for a clean load. The field is then passed as empty too,
        // because joining would give "none." instead.
        ExpectLoadFault("scenes/Finish.scene.json", c.object,
                        *c.object ? std::string(c.type) + "." + c.field : "", c.problem);
    }
}

} // namespace
