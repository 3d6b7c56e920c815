// A hole written in a scene file: a collector, size changer, counter or pop-up without a part it
// needs stops the load naming the object, the component and the field.
#include "tests/game/batteries/RunModelFixture.h"
#include "tests/support/ContentFolderTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using nlohmann::json;

// Builds a complete content folder as JSON in memory, damages one spot in it, writes it out and
// then loads the scene to see which fault is reported. WriteHole does the building and the damage,
// and the table in the test gives one edit and the expected fault per row. The edit has to happen
// between assembling the objects and writing the two files that hold them, because nothing is
// changed on disk afterwards. Object references inside the JSON are paths of names starting at an
// id, so renaming an object here means changing the references to it as well.
class BatteryContentChecksTest : public engine::test::ContentFolderTest {
protected:
    // The hole with its collector and a counter; `field` of the first component of `type` is set
    // to `value` or removed (the whole component when `field` is empty), on the pop-up template
    // for a ResultPopUp.
    void WriteHole(const std::string& type, const std::string& field, const json& value = nullptr) {
        // One test calls this once per row, so the folder is emptied first and a row sees only its
        // own files.
        std::filesystem::remove_all(root);
        WriteJson("build.json", {{"scenes", {"scenes/Run.scene.json"}}});
        WriteJson("models/Run.asset.json", game::test::RunModelFixture::ModelJson());
        WriteJson("materials/Rim.asset.json", {{"type", "Material"}, {"shader", "Rim"}});
        // A model reference is the file's path, a # and the id inside the model:
        // property("minSize") gives {"_property": "models/Run.asset.json#minSize"}. The ids must
        // be among those that RunModelFixture::ModelJson adds.
        auto property = [](const char* id) {
            return json{{"_property", std::string("models/Run.asset.json#") + id}};
        };
        // Same form of reference under the key _event, used for the ids change, long, fail and
        // end.
        auto event = [](const char* id) {
            return json{{"_event", std::string("models/Run.asset.json#") + id}};
        };
        // Each variant starts inactive and has a child named Text with the mesh. The pop-up's
        // references, such as #popup/Positive/Text, rely on both names.
        auto variant = [](const char* name) {
            return json{
                {"name", name},
                {"active", false},
                {"children", {{{"name", "Text"}, {"components", {{{"type", "TextMesh"}}}}}}}};
        };
        // The pop-up goes to a file of its own, so its references start at its own id, popup, and
        // not at an object of the scene.
        json popUp = {{"name", "PopUp"},
                      {"id", "popup"},
                      {"components",
                       {{{"type", "ResultPopUp"},
                         {"TextPositive", "#popup/Positive/Text"},
                         {"TextNegative", "#popup/Negative/Text"},
                         {"PositiveTransform", "#popup/Positive"},
                         {"NegativeTransform", "#popup/Negative"}}}},
                      {"children", {variant("Positive"), variant("Negative")}}};
        // The collector names the pop-up by template file but the hole and the spawn point by
        // scene reference. It has no entry for _batteryCountManager, which is why the row that
        // breaks that field removes the manager component from the hole instead.
        json collector = {{"name", "Collector"},
                          {"components",
                           {{{"type", "SphereCollider"}, {"isTrigger", true}},
                            {{"type", "Rigidbody"}, {"isKinematic", true}},
                            {{"type", "SizeChangeVisual"},
                             {"_delay", 0.5},
                             {"_holeFeedback", "#hole"},
                             {"_resultPopUp", "templates/PopUp.template.json"},
                             {"_spawnPopUpTransform", "#carrier/PopUpSpawn"},
                             {"_minSize", property("minSize")},
                             {"_maxSize", property("maxSize")}}}}};
        // The hole carries the components that are edited on it by type name, and the collector as
        // its only child, which the edit loop reaches as children[0] of the hole.
        json hole = {{"name", "Hole"},
                     {"id", "hole"},
                     {"components",
                      {{{"type", "BatteryCountManager"},
                        {"_onBatteriesCountChange", event("change")},
                        {"_onBatteriesCountChangeLong", event("long")},
                        {"_onFailReached", event("fail")},
                        {"_winScreenWithoutChest", event("end")}},
                       {{"type", "HoleSizeChanger"},
                        {"_hole", "#hole"},
                        {"MinSize", property("minSize")},
                        {"MaxSize", property("maxSize")},
                        {"ChangeCoefficient", 0.1},
                        {"_tweenChangeSizeTime", 0.3},
                        {"_startBatteryCount", property("startCount")}},
                       {{"type", "MeshRenderer"}, {"materials", {"materials/Rim.asset.json"}}},
                       {{"type", "HoleFeedback"},
                        {"_holeMaterial", {{"SlotIndex", 0}, {"Renderer", "#hole"}}}}}},
                     {"children", {collector}}};
        // The counter refers to the text mesh on its own object, through the carrier's id.
        json counter = {{"name", "Counter"},
                        {"components",
                         {{{"type", "TextMesh"}},
                          {{"type", "BatteriesCounter"}, {"_textMeshPro", "#carrier/Counter"}}}}};
        // The order of the children matters: the edit loop below finds the hole at index 0 and the
        // counter at index 2.
        json carrier = {{"name", "Carrier"},
                        {"id", "carrier"},
                        {"children", {hole, {{"name", "PopUpSpawn"}}, counter}}};
        // Building the carrier copied hole, collector and counter into it, so the edits must go to
        // the copies inside carrier; a change to the local variables would not reach the scene
        // file. The pop-up is written directly, so its own variable is edited.
        for (json* object : {&popUp, &carrier["children"][0],
                             &carrier["children"][0]["children"][0], &carrier["children"][2]}) {
            json& components = (*object)["components"];
            for (std::size_t i = 0; i < components.size(); ++i) {
                if (components[i]["type"] != type) continue;
                // An empty field name takes out the whole component, a null value removes the
                // field, and other values replace it. A number 0 is not null, so the _delay row
                // really writes 0.
                if (field.empty())
                    components.erase(i);
                else if (value.is_null())
                    components[i].erase(field);
                else
                    components[i][field] = value;
                // Leaving the loop after the first match also means the index is not used again
                // once erase has shifted the later components down.
                break;
            }
        }
        WriteJson("templates/PopUp.template.json", popUp);
        WriteJson("scenes/Run.scene.json", {{"objects", {carrier}}});
    }
};

// In two rows the fault is expected away from the edit. A template without TextNegative is
// reported at the collector's _resultPopUp, and a hole without its BatteryCountManager at the
// collector's _batteryCountManager. The other faulty rows name the edited field itself.
TEST_F(BatteryContentChecksTest,
       AHolePartWithoutWhatItNeedsOrWithANonPositiveDurationFailsTheLoad) {
    struct Case {
        const char* type;
        const char* field;  // removed; empty removes the component
        json value;         // set instead, when not null
        const char* object; // empty when the content loads
        const char* faulty; // the field named
        const char* problem;
    };
    // The first row's type matches no component, so the content stays whole and has to load.
    // Without it, a mistake in the JSON above could pass for the fault a later row expects.
    const Case cases[] = {
        {"none", "", nullptr, "", "", ""},
        {"HoleSizeChanger", "_hole", nullptr, "Carrier/Hole", "HoleSizeChanger._hole",
         "transform it scales"},
        {"HoleSizeChanger", "MinSize", nullptr, "Carrier/Hole", "HoleSizeChanger.MinSize",
         "minimum size"},
        {"HoleSizeChanger", "MaxSize", nullptr, "Carrier/Hole", "HoleSizeChanger.MaxSize",
         "maximum size"},
        {"HoleSizeChanger", "_startBatteryCount", nullptr, "Carrier/Hole",
         "HoleSizeChanger._startBatteryCount", "start count"},
        {"SizeChangeVisual", "_resultPopUp", nullptr, "Carrier/Hole/Collector",
         "SizeChangeVisual._resultPopUp", "pop-up template"},
        {"ResultPopUp", "TextNegative", nullptr, "Carrier/Hole/Collector",
         "SizeChangeVisual._resultPopUp", "template 'PopUp' has no TextNegative"},
        {"SizeChangeVisual", "_spawnPopUpTransform", nullptr, "Carrier/Hole/Collector",
         "SizeChangeVisual._spawnPopUpTransform", "pop-ups appear"},
        {"SizeChangeVisual", "_holeFeedback", nullptr, "Carrier/Hole/Collector",
         "SizeChangeVisual._holeFeedback", "feedback"},
        {"SizeChangeVisual", "_maxSize", nullptr, "Carrier/Hole/Collector",
         "SizeChangeVisual._maxSize", "maximum size"},
        {"BatteryCountManager", "", nullptr, "Carrier/Hole/Collector",
         "SizeChangeVisual._batteryCountManager", "no BatteryCountManager"},
        {"BatteriesCounter", "_textMeshPro", nullptr, "Carrier/Counter",
         "BatteriesCounter._textMeshPro", "text it writes"},
        {"SizeChangeVisual", "_delay", 0, "Carrier/Hole/Collector", "SizeChangeVisual._delay",
         "the quiet window must last a positive number of seconds, not 0"},
        {"HoleSizeChanger", "_tweenChangeSizeTime", -0.5, "Carrier/Hole",
         "HoleSizeChanger._tweenChangeSizeTime", "not -0.5"},
    };
    for (const Case& c : cases) {
        // The rows share one check, so the trace tells which one failed, for example
        // "SizeChangeVisual _delay".
        SCOPED_TRACE(std::string(c.type) + " " + c.field);
        WriteHole(c.type, c.field, c.value);
        ExpectLoadFault("scenes/Run.scene.json", c.object, c.faulty, c.problem);
    }
}

} // namespace
