/*
 * Lists the usable manager modules of the settings asset and names its four stored fields for
 * reflection.
 */
#include "korvane/SceneManagement/WorldGraphProjectSettings.h"

#include "korvane/Core/EditorAttributes.h"
#include "korvane/KorvaneRegistration.h"
#include "korvane/SceneManagement/WorldGraphManager.h"

namespace korvane::SceneManagement {

std::vector<ISceneManagerModule*> WorldGraphProjectSettings::GetSceneManagerModules() const {
    // Built anew on each call and holds plain pointers that own nothing. Order is kept but
    // positions can shift: entries A, empty, B give A, B, so an index here need not match one in
    // _managers.
    std::vector<ISceneManagerModule*> modules;
    for (const auto& manager : _managers)
        if (manager) modules.push_back(manager.Get());
    return modules;
}

void WorldGraphProjectSettings::Reflect(engine::Reflector& r) {
    r.Field("_executeInitSequence", _executeInitSequence);
    r.Field("_initGraph", _initGraph);
    r.Field("_useGraphManagers", _useGraphManagers);
    r.Field("_managers", _managers);
}

} // namespace korvane::SceneManagement

KORVANE_REGISTER_TYPE(korvane::SceneManagement::WorldGraphProjectSettings,
                      korvane::Core::ProjectSettingsAsset<>, SceneManagement,
                      korvane::Core::ProjectSettingsAttribute("WorldGraph"));
