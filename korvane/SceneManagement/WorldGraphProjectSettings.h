#pragma once
// The settings asset "WorldGraph": whether the init sequence runs by itself, the init graph whose
// walk lists the start scenes, and the scene-manager modules in order.
#include "korvane/Core/ProjectSettingsAsset.h"
#include "korvane/SceneManagement/WorldGraph.h"

#include <vector>

namespace korvane::SceneManagement {

class ISceneManagerModule;
class WorldGraphManager;

class WorldGraphProjectSettings : public Core::ProjectSettingsAsset<WorldGraphProjectSettings> {
public:
    bool _executeInitSequence = false;
    engine::Ref<WorldGraph> _initGraph;
    bool _useGraphManagers = false;
    std::vector<engine::Ref<WorldGraphManager>> _managers;

    WorldGraph* InitGraph() const { return _initGraph.Get(); }
    bool UseGraphs() const { return _useGraphManagers; }
    const std::vector<engine::Ref<WorldGraphManager>>& Managers() const { return _managers; }
    // Empty entries are left out.
    std::vector<ISceneManagerModule*> GetSceneManagerModules() const;
    bool ExecuteInitSequence() const { return _executeInitSequence; }
    void SetExecuteInitSequence(bool value) { _executeInitSequence = value; }

    void Reflect(engine::Reflector& r) override;
};

} // namespace korvane::SceneManagement
