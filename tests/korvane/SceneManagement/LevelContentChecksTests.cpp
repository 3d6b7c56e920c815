/*
 * Writes a small content folder to disk, changes one file of it per case and loads it, to check
 * which mistakes in scene handles and level graphs stop a load. Handle and Node build the JSON,
 * WriteSoundContent lays down a valid folder, and the table in the test names the changed file
 * with the expected outcome. An expected failure must arrive as an AssetException naming the file,
 * object, field and problem, with the store left empty. The folder is rewritten before every case,
 * so no case sees another's change.
 */
#include "engine/app/Content.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Exception.h"
#include "engine/core/LogCapture.h"
#include "tests/support/ContentFolderTest.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using nlohmann::json;

// Each serves as both the asset GUID and the scene GUID of its handle in the sound content.
constexpr const char* kGuidA = "00000000-0000-4000-8000-00000000000a";
constexpr const char* kGuidB = "00000000-0000-4000-8000-00000000000b";

// Takes the asset's GUID and the scene's GUID separately, so a case can make two handles share a
// scene GUID while their asset GUIDs still differ. The entry passage is a sub-asset that points
// back to its handle by the asset GUID, and "#entry" refers to it by id.
json Handle(const std::string& assetGuid, const std::string& sceneGuid, const std::string& scene,
            bool hasReference = true) {
    // The JSON library turns a braced list into an object when all its elements are pairs starting
    // with a string, and otherwise into an array; so {"#entry"} is an array of one.
    return {
        {"type", "SceneHandle"},
        {"guid", assetGuid},
        {"_guid",
         {{"_guid", sceneGuid}, {"_userDefinedId", "NO_ID"}, {"_usingUserDefinedId", false}}},
        {"_buildPath", scene},
        {"_buildHasRefernece", hasReference},
        {"_passages", {"#entry"}},
        {"subAssets", {{{"id", "entry"}, {"type", "SceneHandlePassage"}, {"_handle", assetGuid}}}}};
}

// json::array() is spelled out because empty braces would not give an array.
json Node(const std::string& handle) {
    return {{"_sceneHandle", handle}, {"_connections", json::array()}};
}

// Two listed scenes, their handles and a graph over them; each case changes one file.
class LevelContentChecksTest : public engine::test::ContentFolderTest {
protected:
    void WriteSoundContent() {
        // Removes files that an earlier case added, such as h/None.asset.json, which rewriting the
        // standard files would leave behind.
        std::filesystem::remove_all(root);
        WriteJson("build.json", {{"scenes", {"scenes/A.scene.json", "scenes/B.scene.json"}}});
        WriteJson("scenes/A.scene.json", {{"objects", json::array()}});
        WriteJson("scenes/B.scene.json", {{"objects", json::array()}});
        WriteJson("h/A.asset.json", Handle(kGuidA, kGuidA, "scenes/A.scene.json"));
        WriteJson("h/B.asset.json", Handle(kGuidB, kGuidB, "scenes/B.scene.json"));
        WriteJson("Levels.asset.json",
                  {{"type", "WorldGraph"},
                   {"_entryNode", {{"_connection", "h/A.asset.json#entry"}}},
                   {"_nodes", {Node("h/A.asset.json"), Node("h/B.asset.json")}}});
    }
};

TEST_F(LevelContentChecksTest, HandlesOutsideTheBuildListAndGraphsWithSharedGuidsFailTheLoad) {
    struct Case {
        const char* what;
        const char* file;
        json content;
        const char* faultFile; // empty when the content loads
        const char* object;
        const char* field;
        std::string problem;
    };
    // Nodes 0 and 2 name the same handle, so their GUIDs are equal without a conflict; the check
    // must tell this from two different handles with one GUID.
    json repeatedNode = {
        {"type", "WorldGraph"},
        {"_nodes", {Node("h/A.asset.json"), Node("h/B.asset.json"), Node("h/A.asset.json")}}};
    // An empty faultFile means the load must succeed. In the shared GUID case only B's scene GUID
    // changes to A's, so the fault is reported at the graph's second node and not in B's own file.
    const Case cases[] = {
        {"sound content", "h/A.asset.json", Handle(kGuidA, kGuidA, "scenes/A.scene.json"), "", "",
         "", ""},
        {"a handle of an unlisted scene", "h/B.asset.json",
         Handle(kGuidB, kGuidB, "scenes/C.scene.json"), "h/B.asset.json", "B", "_buildPath",
         "\"scenes/C.scene.json\" is not a scene of the build list (build.json)"},
        {"a handle naming a listed scene by name only", "h/B.asset.json",
         Handle(kGuidB, kGuidB, "B"), "h/B.asset.json", "B", "_buildPath",
         "\"B\" is not a scene of the build list"},
        {"a handle that refers to no scene", "h/None.asset.json",
         Handle("00000000-0000-4000-8000-0000000000ff", "00000000-0000-4000-8000-0000000000ff", "",
                false),
         "", "", "", ""},
        {"two handles of the graph with one GUID", "h/B.asset.json",
         Handle(kGuidB, kGuidA, "scenes/B.scene.json"), "Levels.asset.json", "Levels",
         "_nodes[1]._sceneHandle",
         std::string("the scene handle \"h/B.asset.json\" has the GUID ") + kGuidA +
             " of _nodes[0]._sceneHandle (\"h/A.asset.json\")"},
        {"a graph repeating a node (ignored, as at run time)", "Levels.asset.json", repeatedNode,
         "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSoundContent();
        WriteJson(c.file, c.content);
        engine::LogCapture log;
        try {
            engine::Content::Load(store, root);
            // Reached only when Load did not throw, so a case that names a fault file fails here.
            EXPECT_STREQ(c.faultFile, "") << "was accepted";
            // Empties the store for the next case; after a failed load it must already be empty,
            // which the handler below checks.
            store.Clear();
        } catch (const engine::AssetException& error) {
            EXPECT_EQ(error.file(), c.faultFile) << error.what();
            EXPECT_EQ(error.objectName(), c.object) << error.what();
            EXPECT_EQ(error.field(), c.field) << error.what();
            // Looks for a part of the problem text, so a case may leave out its end, as the one
            // with the bare name "B" does.
            EXPECT_NE(error.problem().find(c.problem), std::string::npos) << error.what();
            EXPECT_EQ(store.FindAll<engine::Object>().size(), 0u) << "a failed load keeps nothing";
        }
    }
}

} // namespace
