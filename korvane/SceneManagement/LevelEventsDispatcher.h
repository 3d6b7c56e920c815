#pragma once
// Turns the level manager's events into the scene manager model's events while enabled, so
// panels and game code hear of level loads and completions through the data model without
// knowing the manager:
//   Level.BeforeLoad -> BeforeLevelLoaded, Level.AfterLoad -> AfterLevelLoaded,
//   BeforeLevelCompletion -> BeforeLevelCompletion, AfterLevelCompletion -> AfterLevelCompletion.
//   { "type": "LevelEventsDispatcher",
//     "_sceneManagerModel": { "_model": "levels/SceneManagerModel.asset.json" } }
#include "engine/scene/Component.h"
#include "korvane/SceneManagement/SceneManagerModelInterface.h"

namespace korvane::SceneManagement {

class SceneHandle;
class WorldGraphManager;

class LevelEventsDispatcher final : public engine::Component {
public:
    SceneManagerModelInterface& SceneManagerModel() { return _sceneManagerModel; }

    // Subscribes the four forwarding handlers; each call adds them once more, and each
    // UnbindEvents() takes one set away again.
    void BindEvents();
    void UnbindEvents();

    void Awake() override;
    void OnEnable() override { BindEvents(); }
    void OnDisable() override { UnbindEvents(); }
    void Reflect(engine::Reflector& r) override;

private:
    void OnBeforeLevelLoad(WorldGraphManager&, SceneHandle*);
    void OnAfterLevelLoad(WorldGraphManager&, SceneHandle*, engine::Scene);
    void OnBeforeLevelCompletion(WorldGraphManager&, SceneHandle*, engine::Scene);
    void OnAfterLevelCompletion(WorldGraphManager&, SceneHandle*, engine::Scene);

    SceneManagerModelInterface _sceneManagerModel;
};

} // namespace korvane::SceneManagement
