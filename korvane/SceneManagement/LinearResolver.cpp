/*
 * Walks a level graph as one chain, taking only the first connection of each node it meets.
 * ResolveNext answers a single step; CollectScenes repeats that step from the entry point, lazily,
 * as its caller pulls. ResolvePrevious has no backward links to follow, so it replays the forward
 * walk until it meets the start.
 */
#include "korvane/SceneManagement/LinearResolver.h"

namespace korvane::SceneManagement {

LinearResolver::ResolveResult LinearResolver::ResolveNext(const SceneHandle* startFrom) const {
    const WorldGraph::Node* node = graph.FindNode(Normalize(startFrom));
    if (!node || node->_connections.empty()) return ResolveResult::Fail();
    const WorldGraph::Connection& connection = node->_connections.front();
    SceneHandlePassage* to = connection.To();
    return ResolveResult::Success(connection.From(), to ? to->Handle() : nullptr, to);
}

LinearResolver::ResolveResult LinearResolver::ResolvePrevious(const SceneHandle* startFrom) const {
    SceneHandle* start = Normalize(startFrom);
    if (!graph.ContainsNode(start)) return ResolveResult::Fail();
    // Every handle of the graph is met within this many steps, or the walk has entered a loop
    // that does not contain the start.
    const std::size_t bound = allHandles.size() + 1;
    // With A to B to C and back to A, a search from A passes the first A, as previous is still
    // null, and matches the second with previous at C. In an open chain the entry therefore has no
    // previous level and the result is Fail.
    std::size_t steps = 0;
    SceneHandle* previous = nullptr;
    for (SceneHandle* handle : CollectScenes(true)) {
        if (handle == start && previous) {
            const WorldGraph::Node* node = graph.FindNode(previous);
            if (!node || node->_connections.empty()) return ResolveResult::Fail();
            const WorldGraph::Connection& connection = node->_connections.front();
            SceneHandlePassage* from = connection.From();
            // From and To are swapped against ResolveNext, since the step is reported backwards:
            // the previous level is the connected handle.
            return ResolveResult::Success(connection.To(), from ? from->Handle() : nullptr, from);
        }
        previous = handle;
        if (++steps > bound) break;
    }
    return ResolveResult::Fail();
}

engine::Generator<SceneHandle*> LinearResolver::CollectScenes(bool allowInfiniteCollection) const {
    ResolveResult entry = ResolveEntryPoint();
    if (!entry) co_return;
    co_yield entry.connectedHandle;
    ResolveResult result = ResolveNext(entry.connectedHandle);
    while (result) {
        co_yield result.connectedHandle;
        result = ResolveNext(result.connectedHandle);
        // Tested after the next step is resolved but before it is yielded, so a loop A, B, A gives
        // A and B only.
        if (!allowInfiniteCollection && result.connectedHandle == entry.connectedHandle) break;
    }
}

engine::Generator<SceneHandle*> LinearResolver::CollectScenes(const WorldGraph& graph,
                                                              bool allowInfiniteCollection) {
    // The resolver lives in this frame of the coroutine for as long as the walk runs.
    LinearResolver resolver(graph);
    for (SceneHandle* handle : resolver.CollectScenes(allowInfiniteCollection)) co_yield handle;
}

} // namespace korvane::SceneManagement
