// A paged grid written in a scene file: parts it cannot work without stop the load naming the
// object, the component and the field.
#include "engine/core/LogCapture.h"
#include "tests/support/ContentFolderTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using nlohmann::json;

class PageContentChecksTest : public engine::test::ContentFolderTest {
protected:
    // A shop view with a group, a scroller and progress points, with `field` of the component
    // of that type set to value (removed for null).
    void WriteShop(const std::string& type, const std::string& field, const json& value) {
        // Each case starts from an empty folder, so a file left by the previous case cannot hide a
        // missing part.
        std::filesystem::remove_all(root);
        WriteJson("build.json", {{"scenes", {"scenes/Shop.scene.json"}}});
        WriteJson("sprites/On.asset.json", {{"type", "Sprite"}});
        WriteJson("sprites/Off.asset.json", {{"type", "Sprite"}});
        // The Page component must stay third in this list, because the loop below reaches it by
        // index 2.
        json page = {{"name", "Page"},
                     {"id", "page"},
                     {"components",
                      {{{"type", "RectTransform"}},
                       {{"type", "GridLayoutGroup"}},
                       {{"type", "Page"}, {"_grid", "#page"}}}}};
        json point = {{"name", "Point"}, {"components", {{{"type", "Image"}}}}};
        // References of the form "#shop/Content" start at the object with the id "shop" and go on
        // by child name, so they must agree with the names in the shop object below.
        json group = {{"type", "PageGroup"},
                      {"_pageSource", "templates/Page.template.json"},
                      {"_content", "#shop/Content"}};
        json scroller = {{"type", "PageGroupScroller"},
                         {"_pageGroup", "#shop"},
                         {"_viewRect", "#shop"},
                         {"_progress", "#shop/Points"}};
        // _parent names the Points object, the same one that carries this component.
        json points = {{"type", "PageProgressPoints"},
                       {"_positive", "sprites/On.asset.json"},
                       {"_negative", "sprites/Off.asset.json"},
                       {"_parent", "#shop/Points"},
                       {"_pointSource", "templates/Point.template.json"}};
        // The component is changed before the templates and the shop are put together, because the
        // JSON values are copied into them. A change made after that would not reach the files.
        // The four types differ, so at most one component changes.
        for (json* component : {&page["components"][2], &group, &scroller, &points}) {
            if ((*component)["type"] != type) continue;
            // Erasing a key that is not there does nothing, so a field that was never written
            // leaves the content as it was.
            if (value.is_null())
                component->erase(field);
            else
                (*component)[field] = value;
        }
        WriteJson("templates/Page.template.json", page);
        WriteJson("templates/Point.template.json", point);
        json shop = {{"name", "Shop"},
                     {"id", "shop"},
                     {"components", {{{"type", "RectTransform"}}, group, scroller}},
                     {"children",
                      {{{"name", "Content"}, {"components", {{{"type", "RectTransform"}}}}},
                       {{"name", "Points"}, {"components", {points}}}}}};
        // The canvas is the root object, which is why the expected object paths begin with
        // "Canvas/".
        json canvas = {{"name", "Canvas"},
                       {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}}},
                       {"children", {shop}}};
        WriteJson("scenes/Shop.scene.json", {{"objects", {canvas}}});
    }
};

// Each row removes one field from otherwise complete content and states which object and field the
// load must blame. An empty object means that the load must succeed.
TEST_F(PageContentChecksTest, APagedGridWithoutAPartItNeedsFailsTheLoad) {
    struct Case {
        const char* type;
        const char* field;
        const char* object; // empty when the content loads
        const char* problem;
    };
    // WriteShop never writes _offset, so the first row loads the content unchanged. It shows that
    // the faults in the other rows come from the removed field and not from the shop itself.
    const Case cases[] = {
        {"PageGroup", "_offset", "", ""}, // sound content (the offset is optional)
        {"PageGroup", "_pageSource", "Canvas/Shop", "needs the page template"},
        {"Page", "_grid", "Canvas/Shop", "page template 'Page' has no _grid"},
        {"PageGroup", "_content", "Canvas/Shop", "rectangle that holds its pages"},
        {"PageGroupScroller", "_pageGroup", "Canvas/Shop", "page group it scrolls"},
        {"PageGroupScroller", "_viewRect", "Canvas/Shop", "view rectangle"},
        {"PageGroupScroller", "_progress", "", ""}, // progress points are optional
        {"PageProgressPoints", "_pointSource", "Canvas/Shop/Points", "image template"},
        {"PageProgressPoints", "_parent", "Canvas/Shop/Points", "transform that holds them"},
        {"PageProgressPoints", "_positive", "Canvas/Shop/Points", "sprite of the current page"},
        {"PageProgressPoints", "_negative", "Canvas/Shop/Points", "sprite of the other pages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        // The nullptr becomes a JSON null, which WriteShop takes as the order to remove the field.
        WriteShop(c.type, c.field, nullptr);
        engine::LogCapture log;
        // The Page component lives in a template and not in the scene, so its fault is reported by
        // the group that uses the template. The row for Page._grid therefore expects
        // "PageGroup._pageSource" on Canvas/Shop, while the other rows expect their own type and
        // field.
        const std::string type = std::string(c.type) == "Page" ? "PageGroup" : c.type;
        const std::string field = std::string(c.type) == "Page" ? "_pageSource" : c.field;
        ExpectLoadFault("scenes/Shop.scene.json", c.object, type + "." + field, c.problem);
    }
}

} // namespace
