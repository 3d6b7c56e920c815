/*
 * Builds one graph context from graphManager's default graph in Init and hands it out through
 * CurrentContext, which throws until an Init has succeeded.
 */
#include "korvane/SceneManagement/DefaultWorldGraphSelector.h"

#include "engine/core/Exception.h"
#include "korvane/KorvaneRegistration.h"
#include "korvane/SceneManagement/WorldGraphManager.h"

namespace korvane::SceneManagement {

const WorldGraphSelector::GraphContext& DefaultWorldGraphSelector::CurrentContext() const {
    if (!_context)
        throw engine::InvalidOperationException(
            "DefaultWorldGraphSelector has no graph context before Init.");
    return *_context;
}

engine::Generator<WorldGraph*> DefaultWorldGraphSelector::GetAdditionalGraphs() const { co_return; }

void DefaultWorldGraphSelector::Init() {
    WorldGraph* graph = graphManager ? graphManager->DefaultGraph() : nullptr;
    if (!graph) throw engine::InvalidOperationException("Graph not assigned!.");
    // emplace destroys the context of an earlier Init, so a reference taken from CurrentContext
    // must not be kept across a repeated Init.
    _context.emplace(*graph);
}

} // namespace korvane::SceneManagement

KORVANE_REGISTER_TYPE(korvane::SceneManagement::DefaultWorldGraphSelector,
                      korvane::SceneManagement::WorldGraphSelector, SceneManagement);
