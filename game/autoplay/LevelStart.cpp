/*
 * Turns a level number into a scene handle by walking the level graph, then writes that handle's
 * GUID into the manager's progress. Find does the whole search and throws before an object exists,
 * so a LevelStart holds both a manager and a handle. Nothing in the progress changes until Apply
 * is called.
 */
#include "game/autoplay/LevelStart.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Exception.h"
#include "korvane/SceneManagement/LinearResolver.h"
#include "korvane/SceneManagement/SceneHandle.h"
#include "korvane/SceneManagement/WorldGraph.h"
#include "korvane/SceneManagement/WorldGraphManager.h"

#include <fmt/format.h>

namespace game::autoplay {

namespace {
using korvane::SceneManagement::LinearResolver;
using korvane::SceneManagement::SceneHandle;
using korvane::SceneManagement::WorldGraph;
using korvane::SceneManagement::WorldGraphManager;

std::string NameOf(const WorldGraph& graph) {
    const std::string* path = engine::AssetStore::Main().PathOf(graph);
    return path ? *path : graph.name();
}
} // namespace

LevelStart LevelStart::Find(int level) {
    WorldGraphManager* manager = nullptr;
    // Managers without a graph are passed over; if several have one, the last found is used.
    for (WorldGraphManager* candidate : engine::AssetStore::Main().FindAll<WorldGraphManager>())
        if (candidate->DefaultGraph()) manager = candidate;
    if (!manager)
        throw engine::ArgumentException(
            "--level: the content has no level manager with a level graph", "--level");
    const WorldGraph& graph = *manager->DefaultGraph();
    const LinearResolver resolver(graph);
    korvane::SceneManagement::WorldGraphResolver::ResolveResult step = resolver.ResolveEntryPoint();
    if (!step || !step.connectedHandle)
        throw engine::ArgumentException(
            fmt::format("--level {}: the level graph {} has no entry", level, NameOf(graph)),
            "--level");
    // Level 3 takes two steps, at reached 1 and 2, and level 1 takes none. When the second step
    // fails, the message says the graph ends after level 2.
    for (int reached = 1; reached < level; ++reached) {
        step = resolver.ResolveNext(step.connectedHandle);
        if (!step || !step.connectedHandle)
            throw engine::ArgumentException(
                fmt::format("--level {}: the level graph {} ends after level {}", level,
                            NameOf(graph), reached),
                "--level");
    }
    return LevelStart(*manager, *step.connectedHandle, level);
}

void LevelStart::Apply() const {
    WorldGraphManager::References& progress = _manager->_references;
    progress.NextLevelGUID.SetValue(_handle->GUID());
    // Counts the levels before this one: starting at level 5 stores 4.
    progress.CompletedLevelsCount.SetValue(_level - 1);
}

} // namespace game::autoplay
