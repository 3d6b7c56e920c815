/*
 * Listens to three event assets and three world graph events while enabled, and passes them on to
 * whichever analytics kit is current at that moment. The _levelStarted flag links the handlers:
 * the first start sets it, fails and completions need it, and a level load clears it. Init
 * supplies the source of the level number and is separate from enabling.
 */
#include "game/integrations/AnalyticsManager.h"

#include "engine/reflect/Reflector.h"
#include "game/GameRegistration.h"
#include "game/integrations/AnalyticsKit.h"
#include "game/integrations/IntegrationManager.h"
#include "korvane/SceneManagement/WorldGraphManager.h"

namespace game {

namespace {
using korvane::MVVM::DataModelEvent;

// Remembers the asset as well as subscribing to it; an empty reference leaves subscribed null, and
// Unsubscribe then has nothing to remove.
void Subscribe(engine::Ref<DataModelEvent<>>& subscribed, korvane::MVVM::Event<>& reference,
               const engine::Delegate<void()>& handler) {
    subscribed = reference.Asset();
    if (subscribed) subscribed->Invoked().Add(handler);
}

// The handler passed in is a newly bound delegate, so removal relies on it comparing equal to the
// one added.
void Unsubscribe(engine::Ref<DataModelEvent<>>& subscribed,
                 const engine::Delegate<void()>& handler) {
    if (subscribed) subscribed->Invoked().Remove(handler);
    subscribed = {};
}
} // namespace

void AnalyticsManager::Init(IntegrationManager& root) {
    // The kit needs nothing from us once it is ready; the subscription only mirrors its API.
    _initialisedSubscription = AnalyticsKit::Initialised().Connect([] {});
    engine::Ref<IntegrationManager> manager = &root;
    // Asks the manager at each level start instead of storing the number now, so a later level
    // reports its own number.
    _levelNumber = [manager] { return manager->LevelNumber(); };
}

void AnalyticsManager::MainMenuLoaded() { AnalyticsKit::Current().ReportMainMenuLoaded(); }

void AnalyticsManager::LevelStarted() {
    if (_levelStarted) return;
    _levelStarted = true;
    // Before Init there is no source for the number, and the level is reported as 0.
    const int levelNumber = _levelNumber ? _levelNumber() : 0;
    AnalyticsKit& kit = AnalyticsKit::Current();
    kit.ReportGameplayStarted();
    kit.ReportLevelStarted(levelNumber);
}

void AnalyticsManager::LevelFailed() {
    // The flag stays set after a fail, so a fail event followed by a reload of the same level
    // reports two fails.
    if (_levelStarted) AnalyticsKit::Current().ReportLevelFailed();
}

void AnalyticsManager::LevelWon() {
    if (_levelStarted) AnalyticsKit::Current().ReportLevelCompleted();
}

void AnalyticsManager::OnEnable() {
    Subscribe(_subscribedMainMenu, _mainMenuLoadedEvent,
              engine::Bind(this, &AnalyticsManager::MainMenuLoaded));
    Subscribe(_subscribedStart, _levelStartEvent,
              engine::Bind(this, &AnalyticsManager::LevelStarted));
    Subscribe(_subscribedFail, _levelFailEvent, engine::Bind(this, &AnalyticsManager::LevelFailed));
    using W = WorldGraphManager;
    W::Level().AfterLoad.Add(engine::Bind(this, &AnalyticsManager::OnLevelAfterLoad));
    W::BeforeLevelCompletion.Add(engine::Bind(this, &AnalyticsManager::OnBeforeLevelCompletion));
    W::BeforeLevelReload.Add(engine::Bind(this, &AnalyticsManager::OnBeforeLevelReload));
}

// Mirrors OnEnable: a subscription added there must be removed here. The kit's initialised
// subscription is not touched, as it lasts from Init to OnDestroy.
void AnalyticsManager::OnDisable() {
    Unsubscribe(_subscribedMainMenu, engine::Bind(this, &AnalyticsManager::MainMenuLoaded));
    Unsubscribe(_subscribedStart, engine::Bind(this, &AnalyticsManager::LevelStarted));
    Unsubscribe(_subscribedFail, engine::Bind(this, &AnalyticsManager::LevelFailed));
    using W = WorldGraphManager;
    W::Level().AfterLoad.Remove(engine::Bind(this, &AnalyticsManager::OnLevelAfterLoad));
    W::BeforeLevelCompletion.Remove(engine::Bind(this, &AnalyticsManager::OnBeforeLevelCompletion));
    W::BeforeLevelReload.Remove(engine::Bind(this, &AnalyticsManager::OnBeforeLevelReload));
}

void AnalyticsManager::Reflect(engine::Reflector& r) {
    r.Field("_mainMenuLoadedEvent", _mainMenuLoadedEvent);
    r.Field("_levelStartEvent", _levelStartEvent);
    r.Field("_levelFailEvent", _levelFailEvent);
    r.Field("_levelStarted", _levelStarted);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::AnalyticsManager);
