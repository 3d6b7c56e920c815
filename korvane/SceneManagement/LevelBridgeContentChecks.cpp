// Load-time checks of the level bridges in scene files: a dispatcher needs the scene manager's
// model (without it, or with another model, its events would silently never be raised) and a
// level button one of its four actions (another value would throw at every state update).
#include "engine/assets/ContentChecks.h"
#include "engine/core/Exception.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "korvane/MVVM/GeneratedInterfaceAttribute.h"
#include "korvane/SceneManagement/LevelEventsDispatcher.h"
#include "korvane/SceneManagement/WorldGraphEventInvokeButton.h"

namespace korvane::SceneManagement {

namespace {

void CheckDispatcher(const std::string& file, const engine::GameObject& object,
                     LevelEventsDispatcher& dispatcher) {
    const std::string field = "LevelEventsDispatcher._sceneManagerModel._model";
    SceneManagerModelInterface& interface = dispatcher.SceneManagerModel();
    const MVVM::DataModel* model = interface.Model();
    if (!model)
        throw engine::AssetException(file, engine::HierarchyPath(object), field,
                                     "no model set; it needs the scene manager's model (GUID " +
                                         interface.GetSourceGUID() + ")");
    if (MVVM::GeneratedInterfaceAttribute::SourceGUIDOf(*model) != interface.GetSourceGUID())
        throw engine::AssetException(file, engine::HierarchyPath(object), field,
                                     model->assetPath() +
                                         " is not the scene manager's model (GUID " +
                                         interface.GetSourceGUID() + ")");
}

void CheckButton(const std::string& file, const engine::GameObject& object,
                 const WorldGraphEventInvokeButton& button) {
    const int type = static_cast<int>(button._type);
    if (type < 0 || type > 3)
        throw engine::AssetException(
            file, engine::HierarchyPath(object), "WorldGraphEventInvokeButton._type",
            std::to_string(type) + " is none of Reload (0), LoadNext (1), Complete (2), "
                                   "LoadPrevious (3)");
}

void CheckObject(const std::string& file, engine::GameObject& object) {
    for (auto* dispatcher : object.GetComponents<LevelEventsDispatcher>())
        CheckDispatcher(file, object, *dispatcher);
    for (auto* button : object.GetComponents<WorldGraphEventInvokeButton>())
        CheckButton(file, object, *button);
}

[[maybe_unused]] const bool registered = [] {
    engine::ContentChecks::AddSceneObjectCheck(CheckObject);
    return true;
}();

} // namespace

} // namespace korvane::SceneManagement
