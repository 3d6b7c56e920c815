// Feedback components written in a scene file: parts they cannot work without stop the load
// naming the object, the component and the field.
#include "engine/core/LogCapture.h"
#include "tests/support/ContentFolderTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace {

using nlohmann::json;

// Writes a complete level that loads, then lets each case spoil one part, so a reported fault can
// only come from that part.
class FeedbackContentChecksTest : public engine::test::ContentFolderTest {
protected:
    // A sound scene of every checked component; `breakIt` spoils one part of it.
    void WriteLevel(const std::function<void(json&)>& breakIt) {
        // The cases of one test share the folder, so it is emptied to keep files of the previous
        // case out of the next load.
        std::filesystem::remove_all(root);
        WriteJson("build.json", {{"scenes", {"scenes/Level.scene.json"}}});
        WriteJson("materials/Rim.asset.json", {{"type", "Material"}, {"shader", "Rim"}});
        // The order of the objects matters: the cases address them by index, 0 Hole, 1 Pedestal, 2
        // LevelEnd, 3 UICamera and 4 Canvas. A new object belongs at the end.
        json objects = json::array();
        // The renderer has one material and so one slot, which makes index 0 the only valid
        // `SlotIndex`. References such as `#hole` go by the object's id and not its name.
        objects.push_back(
            {{"name", "Hole"},
             {"id", "hole"},
             {"components",
              {{{"type", "MeshRenderer"}, {"materials", {"materials/Rim.asset.json"}}},
               {{"type", "HoleFeedback"},
                {"_holeMaterial", {{"SlotIndex", 0}, {"Renderer", "#hole"}}}}}},
             {"children",
              {{{"name", "Shadow"},
                {"components", {{{"type", "FollowPosition"}, {"_followPosition", "#hole"}}}}}}}});
        // `#pedestal/Model` starts at the object with that id and goes down to its child by name.
        objects.push_back(
            {{"name", "Pedestal"},
             {"id", "pedestal"},
             {"components", {{{"type", "ModelRotate"}, {"_model", "#pedestal/Model"}}}},
             {"children", {{{"name", "Model"}}}}});
        // An empty list is sound. Only an entry that names no event is a fault, as the case for
        // `_events[0]` shows.
        objects.push_back(
            {{"name", "LevelEnd"},
             {"components", {{{"type", "EventsContainer"}, {"_events", json::array()}}}}});
        objects.push_back(
            {{"name", "UICamera"}, {"id", "uiCamera"}, {"components", {{{"type", "Camera"}}}}});
        // The two components after UIParticleImage on Coins name no image in the file. They depend
        // on the one on their own object, which the last two cases take away.
        objects.push_back(
            {{"name", "Canvas"},
             {"id", "ui"},
             {"components",
              {{{"type", "RectTransform"}},
               {{"type", "Canvas"}},
               {{"type", "UiWorldLinkerHelper"}, {"_uiCamera", "#uiCamera"}, {"_canvas", "#ui"}}}},
             {"children",
              {{{"name", "Coins"},
                {"components",
                 {{{"type", "UIParticleImage"}},
                  {{"type", "ParticleImageAttractorLinker"}},
                  {{"type", "PoolableParticleImage"}}}}}}}});
        json scene = {{"objects", objects}};
        // Runs on the whole document before it is written, so a case can change any object and the
        // loader sees only the spoilt version.
        breakIt(scene);
        WriteJson("scenes/Level.scene.json", scene);
    }
};

// The component of that type on the scene's object at `path` (indices of objects and children).
json& ComponentOf(json& scene, std::initializer_list<int> path, const std::string& type) {
    // The first index picks from the scene's objects and each later one from the children of the
    // object before it: {0, 0} is Hole and then Shadow.
    json* object = &scene["objects"][std::size_t(*path.begin())];
    for (auto step = path.begin() + 1; step != path.end(); ++step)
        object = &(*object)["children"][std::size_t(*step)];
    for (json& component : (*object)["components"])
        if (component["type"] == type) return component;
    // A case that addresses a component the level does not have stops here, instead of passing on
    // a scene it never changed.
    throw std::runtime_error("no " + type + " in the test scene");
}

// Takes exactly two indices, an object and one of its children, and reads both without checking,
// so it cannot remove a component of a top-level object.
void RemoveComponent(json& scene, std::initializer_list<int> path, const std::string& type) {
    json& components = scene["objects"][std::size_t(*path.begin())]["children"]
                            [std::size_t(*(path.begin() + 1))]["components"];
    // Erasing moves the later components down by one, so `i` steps back to look at the same index
    // again. At index 0 it wraps to the largest value and the loop's ++i brings it back to 0.
    for (std::size_t i = 0; i < components.size(); ++i)
        if (components[i]["type"] == type) components.erase(i--);
}

TEST_F(FeedbackContentChecksTest, AFeedbackComponentWithoutAPartItNeedsFailsTheLoad) {
    struct Case {
        const char* name;
        std::function<void(json&)> breakIt;
        const char* object; // empty when the content loads
        const char* field;
        const char* problem;
    };
    // The first row changes nothing and must load, which shows that the level itself is sound and
    // that the other rows fail through their own change.
    const Case cases[] = {
        {"sound", [](json&) {}, "", "", ""},
        {"no rim renderer",
         [](json& s) { ComponentOf(s, {0}, "HoleFeedback")["_holeMaterial"].erase("Renderer"); },
         "Hole", "HoleFeedback._holeMaterial.Renderer", "rim's renderer"},
        {"rim slot beyond the renderer's",
         [](json& s) { ComponentOf(s, {0}, "HoleFeedback")["_holeMaterial"]["SlotIndex"] = 1; },
         "Hole", "HoleFeedback._holeMaterial.SlotIndex", "slot 1 is not one of the 1"},
        {"no model", [](json& s) { ComponentOf(s, {1}, "ModelRotate").erase("_model"); },
         "Pedestal", "ModelRotate._model", "model it turns"},
        {"no followed object",
         [](json& s) {
             ComponentOf(s, {0, 0}, "FollowPosition").erase("_followPosition");
         },
         "Hole/Shadow", "FollowPosition._followPosition", "whose position it takes"},
        {"empty event entry",
         [](json& s) { ComponentOf(s, {2}, "EventsContainer")["_events"] = {json::object()}; },
         "LevelEnd", "EventsContainer._events[0]", "names no event"},
        {"no interface canvas",
         [](json& s) { ComponentOf(s, {4}, "UiWorldLinkerHelper").erase("_canvas"); }, "Canvas",
         "UiWorldLinkerHelper._canvas", "plane distance"},
        {"no interface camera either",
         [](json& s) {
             // A reference into the document, so both erasures change the scene itself. With
             // neither camera nor canvas the linker loads, while a camera without a canvas, the
             // case before, is a fault.
             auto& linker = ComponentOf(s, {4}, "UiWorldLinkerHelper");
             linker.erase("_canvas");
             linker.erase("_uiCamera");
         },
         "", "", ""},
        {"coins without their image",
         [](json& s) {
             // Both remaining components now lack their image. The fault expected is that of the
             // linker, which is listed first.
             RemoveComponent(s, {4, 0}, "UIParticleImage");
         },
         "Canvas/Coins", "ParticleImageAttractorLinker._particle", "UIParticleImage on its object"},
        {"a pooled burst without its image",
         [](json& s) {
             // The linker has to go too, or its fault would be the one reported, as in the case
             // above, and the pooled burst's own check would not be seen.
             RemoveComponent(s, {4, 0}, "UIParticleImage");
             RemoveComponent(s, {4, 0}, "ParticleImageAttractorLinker");
         },
         "Canvas/Coins", "PoolableParticleImage._particle", "UIParticleImage on its object"},
    };
    for (const Case& c : cases) {
        // Adds the case's name to any failure inside the loop, since all cases share the same
        // check.
        SCOPED_TRACE(c.name);
        WriteLevel(c.breakIt);
        // A new capture for each case keeps the messages of one load apart from those of the next.
        engine::LogCapture log;
        ExpectLoadFault("scenes/Level.scene.json", c.object, c.field, c.problem);
    }
}

} // namespace
