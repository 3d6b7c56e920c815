// A start screen whose groups cannot work stops the load, naming the object and the field: items
// that are empty, not the group's children, listed twice or of the wrong kind, a start item
// outside the group, enumerations outside their values, a sprite swap without its image.
#include "engine/core/LogCapture.h"
#include "tests/support/ContentFolderTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace {

using nlohmann::json;

// nlohmann turns a brace list into an object when every element is a pair starting with a string,
// and into an array otherwise. Callers therefore wrap even a single component in one more pair of
// braces, to pass an array of one object.
json Object(const std::string& name, json components, json children = json::array()) {
    return {{"name", name}, {"components", components}, {"children", children}};
}

// Screens (a menu group of Home and Shop), Tabs (a tab group of HomeTab and ShopTab) and Other
// (a menu outside both groups).
json StartScreen() {
    // A valid scene that each case then breaks in one place. References are written as #id/child,
    // so Screens and Tabs have ids and Other, without one, cannot be referenced until a case gives
    // it an id. The menu group's start item is an option with enabled and value, while the tab
    // group's is a plain reference.
    return json::array({{{"name", "Screens"},
                         {"id", "screens"},
                         {"components",
                          {{{"type", "MenuGroup"},
                            {"_items", {"#screens/Home", "#screens/Shop"}},
                            {"_openAtStart", {{"enabled", true}, {"value", "#screens/Home"}}}}}},
                         {"children",
                          {Object("Home", {{{"type", "Menu"}, {"_type", 1}}}),
                           Object("Shop", {{{"type", "Menu"}, {"_type", 1}}})}}},
                        {{"name", "Tabs"},
                         {"id", "tabs"},
                         {"components",
                          {{{"type", "TabGroup"},
                            {"_items", {"#tabs/HomeTab", "#tabs/ShopTab"}},
                            {"_openAtStart", "#tabs/HomeTab"}}}},
                         {"children",
                          {Object("HomeTab", {{{"type", "Image"}},
                                              {{"type", "Tab"},
                                               {"_menu", "#screens/Home"},
                                               {"_activationType", 1},
                                               {"_graphics", "#tabs/HomeTab"}}}),
                           Object("ShopTab", {{{"type", "Tab"}, {"_menu", "#screens/Shop"}}})}}},
                        Object("Other", {{{"type", "Menu"}}})});
}

// These accessors go by position and return references into the scene, so edits through them
// change it directly. A new object or component placed before these would shift them onto the
// wrong one.
json& MenuGroup(json& objects) { return objects[0]["components"][0]; }
json& TabGroup(json& objects) { return objects[1]["components"][0]; }
// Index 1, because HomeTab's Image comes before its Tab component.
json& HomeTab(json& objects) { return objects[1]["children"][0]["components"][1]; }

class GroupContentChecksTest : public engine::test::ContentFolderTest {};

// Loads the scene once per table row and checks which object, field and message the fault names.
TEST_F(GroupContentChecksTest, GroupsThatCannotOpenTheirItemsFailTheLoad) {
    struct Case {
        const char* what;
        // Changes a fresh copy of the start scene, so rows do not affect each other.
        std::function<void(json&)> edit;
        const char* object; // empty when the content loads
        const char* field;
        const char* problem;
    };
    // The first row leaves the scene alone and must load; without it, a fault in the scene itself
    // could pass for the one a row provokes. Faults come in two shapes: a reference to the wrong
    // kind of component names the component with the object, as in "Screens (MenuGroup)" and
    // "_items[1]", while the group's own checks put it in the field, as in "Screens" and
    // "MenuGroup._items[1]".
    const Case cases[] = {
        {"a sound start screen", [](json&) {}, "", "", ""},
        {"an empty item", [](json& o) { MenuGroup(o)["_items"][1] = nullptr; }, "Screens",
         "MenuGroup._items[1]",
         "is empty; the list holds the Menu of each child (korvane-tool refresh-items"},
        {"a menu that is not a child",
         [](json& o) {
             // Other needs an id before it can be referenced. The reference then finds a real
             // Menu, so what fails is the child check and not the lookup.
             o[2]["id"] = "other";
             MenuGroup(o)["_items"][1] = "#other";
         },
         "Screens", "MenuGroup._items[1]", "\"Other\" is not a child of the group"},
        {"a grandchild",
         [](json& o) {
             // Puts a Menu below Shop, inside the group's object but one level too deep: only
             // direct children count.
             o[0]["children"][1]["children"] = {Object("Inner", {{{"type", "Menu"}}})};
             MenuGroup(o)["_items"][1] = "#screens/Shop/Inner";
         },
         "Screens", "MenuGroup._items[1]", "\"Screens/Shop/Inner\" is not a child of the group"},
        {"a menu listed twice",
         [](json& o) {
             // The fault is reported at the repeat, index 2, and points back to the first listing
             // at index 0.
             MenuGroup(o)["_items"] = {"#screens/Home", "#screens/Shop", "#screens/Home"};
         },
         "Screens", "MenuGroup._items[2]", "\"Screens/Home\" is listed twice (also at _items[0])"},
        {"a tab in a menu group", [](json& o) { MenuGroup(o)["_items"][1] = "#tabs/ShopTab"; },
         "Screens (MenuGroup)", "_items[1]", "not a Menu"},
        {"a tab group's item that is not a tab",
         [](json& o) { TabGroup(o)["_items"][0] = "#screens/Home"; }, "Tabs (TabGroup)",
         "_items[0]", "not a Tab"},
        {"a tab's menu of the wrong kind", [](json& o) { HomeTab(o)["_menu"] = "#tabs/ShopTab"; },
         "HomeTab (Tab)", "_menu", "not a Menu"},
        {"an enabled start menu that is empty",
         [](json& o) { MenuGroup(o)["_openAtStart"]["value"] = nullptr; }, "Screens",
         "MenuGroup._openAtStart.value", "is empty while the option is enabled"},
        {"a disabled empty start menu",
         [](json& o) {
             // Replaces the whole option and leaves value out. This row must load: an empty start
             // menu is a fault only while the option is enabled.
             MenuGroup(o)["_openAtStart"] = {{"enabled", false}};
         },
         "", "", ""},
        {"a start menu outside the group",
         [](json& o) {
             // Here the start menu moves outside the list. The tab row after it does the reverse:
             // _openAtStart keeps naming HomeTab while _items shrinks to ShopTab alone.
             o[2]["id"] = "other";
             MenuGroup(o)["_openAtStart"]["value"] = "#other";
         },
         "Screens", "MenuGroup._openAtStart.value", "\"Other\" is not one of the group's _items"},
        {"a start tab outside the group",
         [](json& o) { TabGroup(o)["_items"] = {"#tabs/ShopTab"}; }, "Tabs",
         "TabGroup._openAtStart", "\"Tabs/HomeTab\" is not one of the group's _items"},
        {"a menu type that does not exist",
         [](json& o) { o[0]["children"][0]["components"][0]["_type"] = 2; }, "Screens/Home",
         "Menu._type", "2 is none of Overlay (0), Main (1)"},
        {"an activation type that does not exist",
         [](json& o) { HomeTab(o)["_activationType"] = 5; }, "Tabs/HomeTab", "Tab._activationType",
         "5 is none of None (0), SpriteSwap (1)"},
        {"a sprite swap without an image", [](json& o) { HomeTab(o).erase("_graphics"); },
         "Tabs/HomeTab", "Tab._graphics",
         "is empty; a SpriteSwap tab shows its state on this image"},
    };
    // Each row starts from an empty content folder and a newly built scene.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json objects = StartScreen();
        c.edit(objects);
        // Clears the files of the previous row before both JSON files are written again.
        std::filesystem::remove_all(root);
        WriteJson("build.json", {{"scenes", {"scenes/Start.scene.json"}}});
        WriteJson("scenes/Start.scene.json", {{"objects", objects}});
        // Created anew for each row and before the load, so it covers only this row's messages.
        engine::LogCapture log;
        // Rows that must load pass three empty strings; the empty object name is what marks them.
        ExpectLoadFault("scenes/Start.scene.json", c.object, c.field, c.problem);
    }
}

} // namespace
