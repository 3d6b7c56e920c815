// The hole written in a scene file: parts it cannot work without stop the load naming the
// object, the component and the field, instead of failing in the middle of play.
#include "tests/support/ContentFolderTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace {

using nlohmann::json;

// Writes a complete level to disk as JSON, damages one detail of it, and checks which fault the
// load reports. Object builds a scene object whose id equals its name, which is what references
// such as "#Opening" resolve to. WriteLevel assembles the rig, passes it to an edit function and
// writes the files. Carrier, HoleObject and Component return references into that JSON, so an edit
// made through them changes the level itself.
json Object(const std::string& name, json components, json children = json::array()) {
    json object = {{"name", name}, {"id", name}, {"components", std::move(components)}};
    if (!children.empty()) object["children"] = std::move(children);
    return object;
}

class HoleContentChecksTest : public engine::test::ContentFolderTest {
protected:
    // A level with a complete hole rig, edited by `edit` before it is written.
    void WriteLevel(const std::function<void(json& level)>& edit) {
        // Each call starts from an empty folder, so no file of an earlier case can affect the next
        // one.
        std::filesystem::remove_all(root);
        WriteJson("build.json", {{"scenes", {"scenes/Level.scene.json"}}});
        json opening = {{"type", "PolygonCollider2D"},
                        {"paths", {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}}}};
        json groundOutline = {{"type", "PolygonCollider2D"},
                              {"paths", {{{-5, -5}, {-5, 5}, {5, 5}, {5, -5}}}}};
        // The order of these components matters, because edits remove some by index: 1 is the
        // body, 3 is OnChangePosition and 4 is HoleMaterialUpdater.
        json hole = Object("Hole",
                           {{{"type", "SphereCollider"}, {"isTrigger", true}},
                            {{"type", "Rigidbody"}, {"isKinematic", true}},
                            {{"type", "Hole"}, {"center", {0, 1}}, {"extent", {3.4, 4.2}}},
                            {{"type", "OnChangePosition"},
                             {"HoleCollider2D", "#Opening"},
                             {"Ground2DCollider", "#GroundOutline"},
                             {"GeneratedMeshCollider", "#Ground"}},
                            {{"type", "HoleMaterialUpdater"},
                             {"materials", {"materials/Ground.asset.json"}},
                             {"_holeTransform", "#Hole"}}},
                           {Object("LayerChanger", {{{"type", "BoxCollider"}, {"isTrigger", true}},
                                                    {{"type", "HoleLayerChanger"}}}),
                            Object("Magnet", {{{"type", "SphereCollider"}, {"isTrigger", true}},
                                              {{"type", "Magnet"}, {"magnetForce", 0.2}}})});
        // Edits also reach these objects by position: 0 is the carrier, 1 the opening's outline
        // and 5 the input manager. A new object belongs at the end, or those indices must change
        // too.
        json level = {{"objects",
                       {Object("Carrier", json::array(), {hole}), Object("Opening", {opening}),
                        Object("GroundOutline", {groundOutline}),
                        Object("Ground", {{{"type", "MeshCollider"}}}),
                        Object("Touchpad", {{{"type", "RectTransform"}}, {{"type", "Touchpad"}}}),
                        Object("Input", {{{"type", "InputManager"}, {"touchpad", "#Touchpad"}}})}}};
        // The edit sees the finished level before anything is written, so it can change or take
        // out any part of it.
        edit(level);
        WriteJson("materials/Ground.asset.json", {{"type", "Material"}, {"shader", "Ground"}});
        WriteJson("scenes/Level.scene.json", level);
    }
};

json& Carrier(json& level) { return level["objects"][0]; }
// The hole is the carrier's only child, which is why faults name it by the path "Carrier/Hole".
json& HoleObject(json& level) { return Carrier(level)["children"][0]; }
// The component of `type` on the object, found by its type.
json& Component(json& object, const std::string& type) {
    for (json& component : object["components"])
        if (component["type"] == type) return component;
    // A type that is not there stops the test at once; otherwise an edit could miss its target and
    // leave the level complete.
    throw std::runtime_error("no " + type);
}

TEST_F(HoleContentChecksTest, AHoleMissingAPartItNeedsFailsTheLoad) {
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        const char* object; // empty when the level loads
        const char* field;
        const char* problem;
    };
    // The complete rig comes first and must load, so each later fault can be put down to the one
    // edit in its row.
    const Case cases[] = {
        {"the complete rig", [](json&) {}, "", "", ""},
        {"a hole without a trigger",
         [](json& l) { Component(HoleObject(l), "SphereCollider")["isTrigger"] = false; },
         "Carrier/Hole", "Collider.isTrigger", "Hole needs a trigger collider"},
        {"a hole without a body", [](json& l) { HoleObject(l)["components"].erase(1); },
         "Carrier/Hole", "Hole.rb", "needs a Rigidbody"},
        {"no opening outline",
         [](json& l) { Component(HoleObject(l), "OnChangePosition").erase("HoleCollider2D"); },
         "Carrier/Hole", "OnChangePosition.HoleCollider2D", "needs the opening's outline"},
        {"an opening outline without path 0",
         [](json& l) { l["objects"][1]["components"][0]["paths"] = json::array(); }, "Carrier/Hole",
         "OnChangePosition.HoleCollider2D", "'Opening' has no path 0"},
        {"the opening outline on the carrier",
         [](json& l) {
             // The carrier gets a valid outline with a path 0, so the reference resolves and only
             // the place of the outline is left to object to.
             Carrier(l)["components"].push_back(
                 {{"type", "PolygonCollider2D"}, {"paths", {{{1, 0}, {0, 1}, {-1, 0}}}}});
             // The carrier is the hole's parent, so the rule against an outline on the hole covers
             // the object that carries it as well.
             Component(HoleObject(l), "OnChangePosition")["HoleCollider2D"] = "#Carrier";
         },
         "Carrier/Hole", "OnChangePosition.HoleCollider2D", "cannot be on the hole"},
        {"no ground outline",
         [](json& l) { Component(HoleObject(l), "OnChangePosition").erase("Ground2DCollider"); },
         "Carrier/Hole", "OnChangePosition.Ground2DCollider", "needs the ground's outline"},
        {"no ground collider",
         [](json& l) {
             // The ground object keeps its mesh collider; only the reference to it goes, and that
             // alone must stop the load.
             Component(HoleObject(l), "OnChangePosition").erase("GeneratedMeshCollider");
         },
         "Carrier/Hole", "OnChangePosition.GeneratedMeshCollider", "mesh collider"},
        {"no size for the shader radius",
         [](json& l) { Component(HoleObject(l), "HoleMaterialUpdater").erase("_holeTransform"); },
         "Carrier/Hole", "HoleMaterialUpdater._holeTransform", "hole's size"},
        {"neither materials nor size",
         [](json& l) {
             // The size is needed only to give materials a radius. With the materials gone too,
             // its absence is accepted, unlike in the row before.
             Component(HoleObject(l), "HoleMaterialUpdater").erase("_holeTransform");
             Component(HoleObject(l), "HoleMaterialUpdater").erase("materials");
         },
         "", "", ""},
        {"a layer changer without a trigger",
         [](json& l) { HoleObject(l)["children"][0]["components"].erase(0); },
         "Carrier/Hole/LayerChanger", "Collider.isTrigger",
         "HoleLayerChanger needs a trigger collider"},
        {"a magnet without a trigger",
         [](json& l) { HoleObject(l)["children"][1]["components"][0]["isTrigger"] = false; },
         "Carrier/Hole/Magnet", "Collider.isTrigger", "Magnet needs a trigger collider"},
        {"an input manager without its touchpad",
         [](json& l) { l["objects"][5]["components"][0].erase("touchpad"); }, "Input",
         "InputManager.touchpad", "touchpad it reads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The level is built anew for each row, so edits do not add up.
        WriteLevel(c.edit);
        ExpectLoadFault("scenes/Level.scene.json", c.object, c.field, c.problem);
    }
}

TEST_F(HoleContentChecksTest, AHoleTemplateWithoutItsTriggerFailsTheLevelThatCopiesIt) {
    json hole;
    // The hole is captured by reference because its JSON is needed again after WriteLevel, when it
    // becomes the template file.
    WriteLevel([&hole](json& level) {
        hole = HoleObject(level);
        // Without the parts that refer to objects outside the template.
        hole["components"].erase(4);
        // Index 4 had to go first: removing 3 before it would have moved the last component down
        // to 3.
        hole["components"].erase(3);
        Component(hole, "SphereCollider")["isTrigger"] = false;
        // The copy taken above is a separate value, so replacing the hole in the level by a
        // template reference leaves it as it was.
        HoleObject(level) = {{"template", "templates/Hole.template.json"}};
    });
    // The template is written after the level because WriteLevel empties the folder first.
    WriteJson("templates/Hole.template.json", hole);
    // The fault is expected at the place in the scene that uses the template, not in the
    // template's own file.
    ExpectLoadFault("scenes/Level.scene.json", "Carrier/Hole", "Collider.isTrigger",
                    "Hole needs a trigger collider");
}

} // namespace
