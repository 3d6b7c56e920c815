#pragma once
// Walks a level graph: from its entry, from a level to the next or previous one, or from a saved
// GUID back to a handle. Results name the passages on both sides of the step.
#include "korvane/SceneManagement/WorldGraph.h"

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace korvane::SceneManagement {

class WorldGraphResolver {
public:
    struct ResolveResult {
        bool status = false;
        SceneHandlePassage* ownPassage = nullptr;
        SceneHandle* connectedHandle = nullptr;
        SceneHandlePassage* connectedPassage = nullptr;

        static ResolveResult Fail() { return {}; }
        static ResolveResult Success(SceneHandlePassage* ownPassage, SceneHandle* connectedHandle,
                                     SceneHandlePassage* connectedPassage) {
            return {true, ownPassage, connectedHandle, connectedPassage};
        }
        operator bool() const { return status; }
    };

    // Two handles of the graph with one GUID make the graph unusable: ArgumentException.
    explicit WorldGraphResolver(const WorldGraph& levels);
    virtual ~WorldGraphResolver() = default;

    virtual ResolveResult ResolveNext(const SceneHandle* startFrom) const = 0;
    virtual ResolveResult ResolvePrevious(const SceneHandle* startFrom) const = 0;
    virtual ResolveResult ResolveEntryPoint() const;

    std::span<SceneHandle* const> AllSceneHandles() const { return allHandles; }
    bool TryGetHandleFromScenePath(const std::string& scenePath, SceneHandle*& handle) const;
    // The known handle of that GUID, else the entry.
    ResolveResult ResolveGUID(const std::string& guid) const;

protected:
    // The graph's own handle for the start handle's GUID; nullptr when it is empty or unknown.
    SceneHandle* Normalize(const SceneHandle* startFrom) const;

    const WorldGraph& graph;
    const std::vector<SceneHandle*> allHandles;
    const std::unordered_map<std::string, SceneHandle*> _guids;
};

} // namespace korvane::SceneManagement
