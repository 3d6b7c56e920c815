/*
 * Provides the lookups shared by the graph resolvers, while the steps to the next and previous
 * level are left to derived classes. The constructor takes the graph's handles once and indexes
 * them by GUID; path and GUID lookups work on that copy of the list, whereas the entry point is
 * asked of the graph on each call.
 */
#include "korvane/SceneManagement/WorldGraphResolver.h"

#include "engine/core/Exception.h"
#include "korvane/SceneManagement/SceneManager.h"

#include <fmt/format.h>

namespace korvane::SceneManagement {

namespace {
std::unordered_map<std::string, SceneHandle*> GuidsOf(const WorldGraph& graph,
                                                      const std::vector<SceneHandle*>& handles) {
    std::unordered_map<std::string, SceneHandle*> guids;
    // A failed emplace leaves the first handle in the map, which is how the message can name both
    // holders of the GUID.
    for (SceneHandle* handle : handles)
        if (!guids.emplace(handle->GUID(), handle).second)
            throw engine::ArgumentException(
                fmt::format(
                    "Level graph '{0}' holds two scene handles with the GUID {1} ('{2}' and '{3}')",
                    graph.name(), handle->GUID(), guids.at(handle->GUID())->name(), handle->name()),
                "graph");
    return guids;
}
} // namespace

// GuidsOf reads allHandles, so that member must stay declared before _guids. The graph is kept by
// reference and has to outlive the resolver.
WorldGraphResolver::WorldGraphResolver(const WorldGraph& levels)
    : graph(levels), allHandles(levels.GetAllSceneHandles()), _guids(GuidsOf(levels, allHandles)) {}

WorldGraphResolver::ResolveResult WorldGraphResolver::ResolveEntryPoint() const {
    SceneHandlePassage* passage = nullptr;
    if (!graph.TryGetEntryPoint(passage)) return ResolveResult::Fail();
    // Entering the graph leaves no earlier level, hence the null own passage.
    return ResolveResult::Success(nullptr, passage->Handle(), passage);
}

bool WorldGraphResolver::TryGetHandleFromScenePath(const std::string& scenePath,
                                                   SceneHandle*& handle) const {
    for (SceneHandle* candidate : allHandles)
        if (SceneManager::Compare(*candidate, scenePath)) {
            handle = candidate;
            return true;
        }
    handle = nullptr;
    return false;
}

WorldGraphResolver::ResolveResult WorldGraphResolver::ResolveGUID(const std::string& guid) const {
    auto found = _guids.find(guid);
    if (found != _guids.end()) return ResolveResult::Success(nullptr, found->second, nullptr);
    return ResolveEntryPoint();
}

SceneHandle* WorldGraphResolver::Normalize(const SceneHandle* startFrom) const {
    if (!startFrom) return nullptr;
    // Matches by GUID rather than address, so another handle object with the same GUID still leads
    // to the graph's own.
    auto found = _guids.find(startFrom->GUID());
    return found == _guids.end() ? nullptr : found->second;
}

} // namespace korvane::SceneManagement
