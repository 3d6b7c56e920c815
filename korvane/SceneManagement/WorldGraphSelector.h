#pragma once
// Tells the level manager which graph and resolver are current; a manager asset may hold a
// custom one polymorphically.
#include "engine/core/Generator.h"
#include "engine/core/Reflectable.h"
#include "korvane/SceneManagement/WorldGraphResolver.h"

#include <memory>

namespace korvane::SceneManagement {

class WorldGraphManager;

class WorldGraphSelector : public engine::Reflectable {
public:
    // A graph with the linear resolver built over it.
    class GraphContext {
    public:
        explicit GraphContext(const WorldGraph& graph);
        const WorldGraph& graph() const { return *_graph; }
        WorldGraphResolver& resolver() const { return *_resolver; }

    private:
        const WorldGraph* _graph;
        std::shared_ptr<WorldGraphResolver> _resolver;
    };

    virtual const GraphContext& CurrentContext() const = 0;
    void Init(WorldGraphManager& manager) {
        graphManager = &manager;
        Init();
    }
    virtual engine::Generator<WorldGraph*> GetAdditionalGraphs() const = 0;

protected:
    virtual void Init() = 0;
    WorldGraphManager* graphManager = nullptr;
};

} // namespace korvane::SceneManagement
