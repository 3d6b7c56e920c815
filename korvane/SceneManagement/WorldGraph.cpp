/*
 * Turns the node list of a level graph into a lookup by scene handle and answers queries from it.
 * OnAfterDeserialize has to run again after _nodes changes, because FindNode trusts the indices
 * stored there; ContainsNode and GetConnections both go through FindNode.
 */
#include "korvane/SceneManagement/WorldGraph.h"

#include "engine/core/Log.h"
#include "korvane/KorvaneRegistration.h"

namespace korvane::SceneManagement {

void WorldGraph::EntryNode::Reflect(engine::Reflector& r) { r.Field("_connection", _connection); }

void WorldGraph::Connection::Reflect(engine::Reflector& r) {
    r.Field("_from", _from);
    r.Field("_to", _to);
}

void WorldGraph::Node::Reflect(engine::Reflector& r) {
    r.Field("_sceneHandle", _sceneHandle);
    r.Field("_connections", _connections);
}

void WorldGraph::Reflect(engine::Reflector& r) {
    r.Field("_forceIncludeScenesToBuild", _forceIncludeScenesToBuild);
    r.Field("_entryNode", _entryNode);
    r.Field("_nodes", _nodes);
}

void WorldGraph::OnAfterDeserialize() {
    _connectionsDictonary.clear();
    _handlesInOrder.clear();
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        SceneHandle* handle = _nodes[i].Handle();
        // A node without a handle gets no entry, so null is not a key and FindNode(nullptr) gives
        // nullptr.
        if (!handle) continue;
        // The first node of a handle wins: for nodes A, B, A the lookup holds A at 0 and B at 1,
        // and GetConnections(A) does not see the third node's connections.
        if (_connectionsDictonary.contains(handle)) {
            engine::Log::Info(DUPLICATE_NODES_MESSAGE);
            continue;
        }
        _connectionsDictonary.emplace(handle, i);
        _handlesInOrder.push_back(handle);
    }
}

bool WorldGraph::ContainsNode(const SceneHandle* handle) const {
    return FindNode(handle) != nullptr;
}

const WorldGraph::Node* WorldGraph::FindNode(const SceneHandle* handle) const {
    auto found = _connectionsDictonary.find(handle);
    return found == _connectionsDictonary.end() ? nullptr : &_nodes[found->second];
}

engine::Generator<WorldGraph::Connection>
WorldGraph::GetConnections(const SceneHandle* handle) const {
    // The pointer into _nodes is kept between yields, so the node list must not change while a
    // caller iterates. An unknown handle gives an empty sequence.
    const Node* node = FindNode(handle);
    if (!node) co_return;
    for (const Connection& connection : node->_connections) co_yield connection;
}

bool WorldGraph::TryGetEntryPoint(SceneHandlePassage*& passage) const {
    passage = _entryNode.Connection();
    return passage != nullptr;
}

} // namespace korvane::SceneManagement

KORVANE_REGISTER_TYPE(korvane::SceneManagement::WorldGraph, engine::DataAsset, SceneManagement);
