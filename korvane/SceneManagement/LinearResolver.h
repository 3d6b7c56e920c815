#pragma once
// The resolver that follows the first connection of every node: the levels form a chain that may
// loop back to its entry.
#include "korvane/SceneManagement/WorldGraphResolver.h"

namespace korvane::SceneManagement {

class LinearResolver : public WorldGraphResolver {
public:
    explicit LinearResolver(const WorldGraph& levels) : WorldGraphResolver(levels) {}

    ResolveResult ResolveNext(const SceneHandle* startFrom) const override;
    // A level the walk from the entry never reaches has no previous one, also in a looping graph:
    // the search gives up after one step per handle of the graph.
    ResolveResult ResolvePrevious(const SceneHandle* startFrom) const override;

    // The walk from the entry; without allowInfiniteCollection it stops on returning to the entry
    // (tested from the second step on, so a self-connected entry walks twice).
    engine::Generator<SceneHandle*> CollectScenes(bool allowInfiniteCollection) const;
    static engine::Generator<SceneHandle*> CollectScenes(const WorldGraph& graph,
                                                         bool allowInfiniteCollection);
};

} // namespace korvane::SceneManagement
