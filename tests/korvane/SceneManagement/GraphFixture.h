#pragma once
// Builds scene handles, passages and level graphs in code; the builder owns them, so declare it
// before the test world (the world must end first: the scene manager's modules are assets).
#include "korvane/SceneManagement/SceneHandle.h"
#include "korvane/SceneManagement/WorldGraph.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace korvane::SceneManagement::test {

class GraphBuilder {
public:
    // A handle with a reference to `path` and one passage, "Entry".
    SceneHandle& Handle(const std::string& path, SceneHandle* environment = nullptr) {
        auto& handle = Own<SceneHandle>();
        handle.SetName(path);
        handle._buildPath = path;
        handle._buildHasRefernece = true;
        handle._environment = engine::Ref<SceneHandle>(environment);
        std::unique_ptr<SceneHandlePassage> passage = SceneHandlePassage::CreateDefault(handle);
        handle._passages.emplace_back(passage.get());
        _assets.push_back(std::move(passage));
        return handle;
    }

    static SceneHandlePassage* PassageOf(SceneHandle& handle) {
        return handle._passages.front().Get();
    }

    // nodes: each handle with the handles its connections lead to, in order. entry may be null.
    WorldGraph&
    Graph(SceneHandle* entry,
          const std::vector<std::pair<SceneHandle*, std::vector<SceneHandle*>>>& nodes) {
        auto& graph = Own<WorldGraph>();
        graph.SetName("Graph");
        if (entry)
            graph._entryNode._connection = engine::Ref<SceneHandlePassage>(PassageOf(*entry));
        for (const auto& [handle, targets] : nodes) {
            WorldGraph::Node node;
            node._sceneHandle = engine::Ref<SceneHandle>(handle);
            for (SceneHandle* target : targets)
                node._connections.push_back({engine::Ref<SceneHandlePassage>(PassageOf(*handle)),
                                             engine::Ref<SceneHandlePassage>(PassageOf(*target))});
            graph._nodes.push_back(std::move(node));
        }
        graph.OnAfterDeserialize();
        return graph;
    }

    // The chain a→b→c→... with a as entry; `loop` joins the last back to the first.
    WorldGraph& Chain(const std::vector<SceneHandle*>& handles, bool loop = false) {
        std::vector<std::pair<SceneHandle*, std::vector<SceneHandle*>>> nodes;
        for (std::size_t i = 0; i < handles.size(); ++i) {
            std::vector<SceneHandle*> targets;
            if (i + 1 < handles.size())
                targets.push_back(handles[i + 1]);
            else if (loop)
                targets.push_back(handles.front());
            nodes.emplace_back(handles[i], targets);
        }
        return Graph(handles.empty() ? nullptr : handles.front(), nodes);
    }

    template <class T> T& Own() {
        auto asset = std::make_unique<T>();
        T& result = *asset;
        _assets.push_back(std::move(asset));
        return result;
    }

private:
    std::vector<std::unique_ptr<engine::DataAsset>> _assets;
};

} // namespace korvane::SceneManagement::test
