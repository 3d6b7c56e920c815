#pragma once
// Turns the game's level events into the analytics kit's reports. A level's reports start with
// its first start event (gameplay started, then level started with the level number); fails,
// reloads and the completion are reported only after that, any number of times, until the next
// level load clears the flag. A level whose start event never fires reports nothing.
//   { "type": "AnalyticsManager",
//     "_mainMenuLoadedEvent": { "_event": "models/Menus.asset.json#mainMenuLoaded" },
//     "_levelStartEvent": { "_event": "models/PlayerProgress.asset.json#levelStarted" },
//     "_levelFailEvent": { "_event": "models/HoleRun.asset.json#failReached" } }
// Game code without a reference reports through the instance:
//   if (auto* analytics = game::AnalyticsManager::Instance.Get()) analytics->LevelStarted();
#include "engine/core/Event.h"
#include "engine/scene/Scene.h"
#include "game/integrations/IntegrationInstance.h"
#include "korvane/MVVM/Event.h"

#include <functional>

namespace korvane::SceneManagement {
class SceneHandle;
class WorldGraphManager;
} // namespace korvane::SceneManagement

namespace game {

class AnalyticsManager final : public IntegrationInstance<AnalyticsManager> {
public:
    korvane::MVVM::Event<> _mainMenuLoadedEvent;
    korvane::MVVM::Event<> _levelStartEvent;
    korvane::MVVM::Event<> _levelFailEvent;
    // A level start was reported and no level load has cleared it since.
    bool _levelStarted = false;
    // The current level number; set by Init.
    std::function<int()> _levelNumber;

    void Init(IntegrationManager& root) override;

    void MainMenuLoaded();
    void LevelStarted();
    void LevelFailed();
    void LevelWon();
    void LevelLoaded() { _levelStarted = false; }

    void Reflect(engine::Reflector& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { _initialisedSubscription = {}; }

private:
    using WorldGraphManager = korvane::SceneManagement::WorldGraphManager;
    using SceneHandle = korvane::SceneManagement::SceneHandle;
    void OnLevelAfterLoad(WorldGraphManager&, SceneHandle*, engine::Scene) { LevelLoaded(); }
    void OnBeforeLevelCompletion(WorldGraphManager&, SceneHandle*, engine::Scene) { LevelWon(); }
    void OnBeforeLevelReload(WorldGraphManager&, SceneHandle*, engine::Scene) { LevelFailed(); }

    engine::Connection _initialisedSubscription;
    // The event assets subscribed to, so that disabling removes exactly those subscriptions even
    // if the references were re-pointed since.
    engine::Ref<korvane::MVVM::DataModelEvent<>> _subscribedMainMenu;
    engine::Ref<korvane::MVVM::DataModelEvent<>> _subscribedStart;
    engine::Ref<korvane::MVVM::DataModelEvent<>> _subscribedFail;
};

} // namespace game
