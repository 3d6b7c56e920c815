#include "korvane/SceneManagement/LevelEventsDispatcher.h"

#include "korvane/KorvaneRegistration.h"
#include "korvane/SceneManagement/WorldGraphManager.h"

namespace korvane::SceneManagement {

namespace {
// A model without the member has been reported when the references were cached (and stops the
// load when the model is the interface's own); the level flow must not fail on it.
void Raise(MVVM::Event<>& event) {
    if (event.HasReference()) event.Invoke();
}
} // namespace

void LevelEventsDispatcher::BindEvents() {
    using W = WorldGraphManager;
    W::Level().BeforeLoad.Add(engine::Bind(this, &LevelEventsDispatcher::OnBeforeLevelLoad));
    W::Level().AfterLoad.Add(engine::Bind(this, &LevelEventsDispatcher::OnAfterLevelLoad));
    W::BeforeLevelCompletion.Add(
        engine::Bind(this, &LevelEventsDispatcher::OnBeforeLevelCompletion));
    W::AfterLevelCompletion.Add(engine::Bind(this, &LevelEventsDispatcher::OnAfterLevelCompletion));
}

void LevelEventsDispatcher::UnbindEvents() {
    using W = WorldGraphManager;
    W::Level().BeforeLoad.Remove(engine::Bind(this, &LevelEventsDispatcher::OnBeforeLevelLoad));
    W::Level().AfterLoad.Remove(engine::Bind(this, &LevelEventsDispatcher::OnAfterLevelLoad));
    W::BeforeLevelCompletion.Remove(
        engine::Bind(this, &LevelEventsDispatcher::OnBeforeLevelCompletion));
    W::AfterLevelCompletion.Remove(
        engine::Bind(this, &LevelEventsDispatcher::OnAfterLevelCompletion));
}

// Reading the interface from data sets only its model; its references follow from it here.
void LevelEventsDispatcher::Awake() { _sceneManagerModel.CacheMembers(); }

void LevelEventsDispatcher::OnBeforeLevelLoad(WorldGraphManager&, SceneHandle*) {
    Raise(_sceneManagerModel.BeforeLevelLoaded);
}
void LevelEventsDispatcher::OnAfterLevelLoad(WorldGraphManager&, SceneHandle*, engine::Scene) {
    Raise(_sceneManagerModel.AfterLevelLoaded);
}
void LevelEventsDispatcher::OnBeforeLevelCompletion(WorldGraphManager&, SceneHandle*,
                                                    engine::Scene) {
    Raise(_sceneManagerModel.BeforeLevelCompletion);
}
void LevelEventsDispatcher::OnAfterLevelCompletion(WorldGraphManager&, SceneHandle*,
                                                   engine::Scene) {
    Raise(_sceneManagerModel.AfterLevelCompletion);
}

void LevelEventsDispatcher::Reflect(engine::Reflector& r) {
    r.Field("_sceneManagerModel", _sceneManagerModel);
}

} // namespace korvane::SceneManagement

KORVANE_REGISTER_TYPE(korvane::SceneManagement::LevelEventsDispatcher, engine::Component,
                      SceneManagement);
