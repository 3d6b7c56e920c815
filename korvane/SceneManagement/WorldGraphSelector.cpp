#include "korvane/SceneManagement/WorldGraphSelector.h"

#include "engine/reflect/TypeRegistry.h"
#include "korvane/SceneManagement/LinearResolver.h"

namespace korvane::SceneManagement {

WorldGraphSelector::GraphContext::GraphContext(const WorldGraph& graph)
    : _graph(&graph), _resolver(std::make_shared<LinearResolver>(graph)) {}

} // namespace korvane::SceneManagement

ENGINE_REGISTER_TYPE(korvane::SceneManagement::WorldGraphSelector, engine::Reflectable,
                     "WorldGraphSelector", "korvane.SceneManagement.Runtime.WorldGraphSelector",
                     "korvane.SceneManagement.Runtime");
