// Load-time checks of the level content. Both faults would otherwise surface only when the level
// manager gets there (a load of an unknown path, a resolver that cannot be built), as an error in
// the log of a game that goes on; found at load they stop the game and the validator instead.
#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentChecks.h"
#include "engine/core/Exception.h"
#include "korvane/SceneManagement/WorldGraph.h"

#include <algorithm>
#include <map>

namespace korvane::SceneManagement {

namespace {

// The file an asset came from ("levels/Level1.asset.json" for a sub-asset "...#entry" too).
std::string FileOf(const engine::DataAsset& asset) {
    const std::string& path = asset.assetPath();
    return path.substr(0, path.find('#'));
}

// A handle that refers to a scene is loaded by its path, and scenes load only from the build list.
void CheckHandlesNameBuiltScenes(const engine::AssetStore& store,
                                 std::span<const std::string> buildList) {
    for (const SceneHandle* handle : store.FindAll<SceneHandle>()) {
        if (!handle->HasReference()) continue;
        if (std::find(buildList.begin(), buildList.end(), handle->Path()) != buildList.end())
            continue;
        throw engine::AssetException(FileOf(*handle), handle->name(), "_buildPath",
                                     "\"" + handle->Path() +
                                         "\" is not a scene of the build list (build.json)");
    }
}

// A graph's resolver knows its scenes by GUID, so two different handles of one graph (a node
// repeating a handle is ignored) must not share one.
void CheckGraphGuidsAreUnique(const WorldGraph& graph) {
    auto field = [](std::size_t node) {
        return "_nodes[" + std::to_string(node) + "]._sceneHandle";
    };
    std::map<std::string, std::size_t> nodeOfGuid;
    for (std::size_t i = 0; i < graph._nodes.size(); ++i) {
        const SceneHandle* handle = graph._nodes[i].Handle();
        if (!handle) continue;
        auto [first, added] = nodeOfGuid.emplace(handle->GUID(), i);
        const SceneHandle* earlier = graph._nodes[first->second].Handle();
        if (added || earlier == handle) continue;
        throw engine::AssetException(
            FileOf(graph), graph.name(), field(i),
            "the scene handle \"" + handle->assetPath() + "\" has the GUID " + handle->GUID() +
                " of " + field(first->second) + " (\"" + earlier->assetPath() +
                "\"); every scene of a level graph needs a GUID of its own");
    }
}

[[maybe_unused]] const bool registered = [] {
    engine::ContentChecks::Add(CheckHandlesNameBuiltScenes);
    engine::ContentChecks::Add([](const engine::AssetStore& store, std::span<const std::string>) {
        for (const WorldGraph* graph : store.FindAll<WorldGraph>())
            CheckGraphGuidsAreUnique(*graph);
    });
    return true;
}();

} // namespace

} // namespace korvane::SceneManagement
