#pragma once
// The order of levels as data: scene handles as nodes, each node's connections joining one of
// its passages to a passage of another scene, and an entry passage where the graph starts.
#include "engine/core/Generator.h"
#include "korvane/SceneManagement/SceneHandle.h"

#include <unordered_map>
#include <vector>

namespace korvane::SceneManagement {

class WorldGraph : public engine::DataAsset {
public:
    static constexpr const char* DUPLICATE_NODES_MESSAGE =
        "There is duplicate entries of SceneHandle's in nodes list, they will be ignored";

    struct NodeBase {};

    struct EntryNode : NodeBase {
        engine::Ref<SceneHandlePassage> _connection;
        SceneHandlePassage* Connection() const { return _connection.Get(); }
        void Reflect(engine::Reflector& r);
    };

    struct Connection {
        engine::Ref<SceneHandlePassage> _from;
        engine::Ref<SceneHandlePassage> _to;
        SceneHandlePassage* From() const { return _from.Get(); }
        SceneHandlePassage* To() const { return _to.Get(); }
        void Reflect(engine::Reflector& r);
    };

    struct Node : NodeBase {
        engine::Ref<SceneHandle> _sceneHandle;
        std::vector<Connection> _connections;
        SceneHandle* Handle() const { return _sceneHandle.Get(); }
        const std::vector<Connection>& Connections() const { return _connections; }
        int ConnectionsCount() const { return static_cast<int>(_connections.size()); }
        const Connection& operator[](int connectionIndex) const {
            return _connections.at(connectionIndex);
        }
        void Reflect(engine::Reflector& r);
    };

    bool _forceIncludeScenesToBuild = true;
    EntryNode _entryNode;
    std::vector<Node> _nodes;

    bool ContainsNode(const SceneHandle* handle) const;
    // The node of a handle; nullptr when it has none.
    const Node* FindNode(const SceneHandle* handle) const;
    engine::Generator<Connection> GetConnections(const SceneHandle* handle) const;
    bool TryGetEntryPoint(SceneHandlePassage*& passage) const;
    // In node order.
    const std::vector<SceneHandle*>& GetAllSceneHandles() const { return _handlesInOrder; }
    bool ForceIncludeScenesToBuild() const { return _forceIncludeScenesToBuild; }

    // Rebuilds the node lookup from _nodes; runs after loading and after edits made in code.
    void OnAfterDeserialize();
    void OnEnable() override { OnAfterDeserialize(); }
    void Reflect(engine::Reflector& r) override;

private:
    // Indices into _nodes, so the lookup stays valid while the node list is untouched.
    std::unordered_map<const SceneHandle*, std::size_t> _connectionsDictonary;
    std::vector<SceneHandle*> _handlesInOrder;
};

} // namespace korvane::SceneManagement
