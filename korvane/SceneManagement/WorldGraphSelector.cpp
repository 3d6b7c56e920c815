/*
 * Builds the linear resolver for a graph; copies of a context share that resolver and point at the
 * same graph, which must outlive them.
 */
#include "korvane/SceneManagement/WorldGraphSelector.h"

#include "korvane/KorvaneRegistration.h"
#include "korvane/SceneManagement/LinearResolver.h"

namespace korvane::SceneManagement {

WorldGraphSelector::GraphContext::GraphContext(const WorldGraph& graph)
    : _graph(&graph), _resolver(std::make_shared<LinearResolver>(graph)) {}

} // namespace korvane::SceneManagement

KORVANE_REGISTER_TYPE(korvane::SceneManagement::WorldGraphSelector, engine::Reflectable,
                      SceneManagement);
