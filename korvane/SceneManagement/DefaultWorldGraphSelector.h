#pragma once
// The selector a level manager uses when none is set: its default graph with a linear resolver.
#include "korvane/SceneManagement/WorldGraphSelector.h"

#include <optional>

namespace korvane::SceneManagement {

class DefaultWorldGraphSelector : public WorldGraphSelector {
public:
    using WorldGraphSelector::Init;
    // Before Init there is no context: InvalidOperationException.
    const GraphContext& CurrentContext() const override;
    engine::Generator<WorldGraph*> GetAdditionalGraphs() const override;

protected:
    void Init() override;

private:
    std::optional<GraphContext> _context;
};

} // namespace korvane::SceneManagement
