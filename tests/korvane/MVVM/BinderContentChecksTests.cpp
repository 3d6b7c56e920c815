/*
 * Checks that loading content refuses a scene whose data-model panel could not be bound, and that
 * the fault names the object, the field and the problem. Small JSON builders make a binder, its
 * text children and the panel object around them, and each table row combines them into a scene.
 * The fixture writes that scene with two models into an emptied content folder, and the load is
 * then run on it. Rows with empty expectations are sound scenes that must still load.
 */
#include "engine/app/Content.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Exception.h"
#include "engine/core/LogCapture.h"
#include "tests/korvane/MVVM/ModelFixture.h"
#include "tests/support/ContentFolderTest.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using korvane::MVVM::test::Member;
using korvane::MVVM::test::Model;
using nlohmann::json;

// Each given field is copied over the base object, so an empty object leaves a binder with nothing
// but its type, which is what the row without a model needs.
json Binder(json fields) {
    json binder = {{"type", "DataModelBinder"}};
    for (auto& [key, value] : fields.items()) binder[key] = value;
    return binder;
}

// The value is a reference written as file#member, such as "Panel.asset.json#money", and lands in
// _value._property, the place a Property field is read from.
json Text(const std::string& name, json value, bool active = true) {
    return {
        {"name", name},
        {"active", active},
        {"components", {{{"type", "BinderTestsApplicator"}, {"_value", {{"_property", value}}}}}}};
}

json Panel(json binder, std::vector<json> children) {
    return {{"name", "Panel"}, {"components", {binder}}, {"children", children}};
}

// A panel scene over a model; each case replaces the scene's objects.
class BinderContentChecksTest : public engine::test::ContentFolderTest {
protected:
    void WriteContent(const json& objects) {
        // Starts from an empty folder so that no file of the preceding case can take part in this
        // load.
        std::filesystem::remove_all(root);
        WriteJson("build.json", {{"scenes", {"scenes/Ui.scene.json"}}});
        WriteJson("Panel.asset.json",
                  Model({Member("money", "IntProperty"), Member("name", "StringProperty")}));
        WriteJson("Other.asset.json", Model({Member("foreign", "IntProperty")}, "other"));
        WriteJson("scenes/Ui.scene.json", {{"objects", objects}});
    }
};

TEST_F(BinderContentChecksTest, PanelsThatCannotBeBoundFailTheLoad) {
    struct Case {
        const char* what;
        json objects;
        const char* object; // empty when the content loads
        const char* field;
        const char* problem;
    };
    const json model = "Panel.asset.json";
    const json money = "Panel.asset.json#money";
    // The object column is the path of names from the scene root, and problem may be just a piece
    // of the message, as the inactive row shows. The wrong-kind row refers to a member of the
    // right model, but "name" is a StringProperty while the applicator's _value holds an int
    // property.
    const Case cases[] = {
        {"a sound panel",
         {Panel(Binder({{"_modelDefinition", model}}), {Text("Text", money)})},
         "",
         "",
         ""},
        {"the older field name",
         {Panel(Binder({{"_modelDefenition", model}}), {Text("Text", money)})},
         "",
         "",
         ""},
        {"a binder without a model",
         {Panel(Binder(json::object()), {Text("Text", money)})},
         "Panel",
         "DataModelBinder._modelDefinition",
         "a binder needs the data model its panel shows"},
        {"a member of another model",
         {Panel(Binder({{"_modelDefinition", model}}),
                {Text("Text", money), Text("Other", "Other.asset.json#foreign")})},
         "Panel/Other",
         "BinderTestsApplicator._value",
         "refers to \"foreign\" (GUID foreign), which is not a member of the binder's model "
         "\"Panel\""},
        {"an inactive part of the panel too",
         {Panel(Binder({{"_modelDefinition", model}}),
                {Text("Hidden", "Other.asset.json#foreign", false)})},
         "Panel/Hidden",
         "BinderTestsApplicator._value",
         "which is not a member of the binder's model"},
        {"a member of the wrong kind",
         {Panel(Binder({{"_modelDefinition", model}}), {Text("Text", "Panel.asset.json#name")})},
         "Panel/Text",
         "BinderTestsApplicator._value",
         "refers to no member of the model \"Panel\""},
        {"two binders on one object",
         json::array(
             {{{"name", "Panel"},
               {"components",
                {Binder({{"_modelDefinition", model}}), Binder({{"_modelDefinition", model}})}}}}),
         "Panel", "components", "at most one DataModelBinder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteContent(c.objects);
        engine::LogCapture log;
        ExpectLoadFault("scenes/Ui.scene.json", c.object, c.field, c.problem);
    }
}

} // namespace
