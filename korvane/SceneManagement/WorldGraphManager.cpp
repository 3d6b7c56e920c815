/*
 * Runs level loading as one routine at a time and keeps the progress values in step with it. Init
 * picks a graph selector, whose resolver then answers which level a path or GUID means and which
 * one follows. Every load goes through LoadLevel and LoadRoutine: unload the old scenes, load the
 * environment if there is one, then the level, with the load callbacks publishing the new state
 * and raising AfterLoad. The workflows, the current manager and the running operation are static,
 * so all managers share them, and Destruct resets them for the next run.
 */
#include "korvane/SceneManagement/WorldGraphManager.h"

#include "engine/core/Exception.h"
#include "korvane/KorvaneRegistration.h"
#include "korvane/SceneManagement/DefaultWorldGraphSelector.h"
#include "korvane/SceneManagement/SceneManager.h"
#include "korvane/SceneManagement/WorldGraphProjectSettings.h"

namespace korvane::SceneManagement {

namespace {
// Missing settings count as graphs being off, which turns Init and both start-scene steps into
// no-ops.
bool GraphsInUse() {
    WorldGraphProjectSettings* settings = SceneManager::settings();
    return settings && settings->UseGraphs();
}
} // namespace

void WorldGraphManager::References::Reflect(engine::Reflector& r) {
    r.Field("NextLevelGUID", NextLevelGUID);
    r.Field("CompletedLevelsCount", CompletedLevelsCount);
    r.Field("CurrentLevelNumber", CurrentLevelNumber);
}

// Dropping the old scene and raising the flag keeps Loaded() false until the load callback stores
// the new scene.
void WorldGraphManager::SceneWorkflow::Begin(SceneHandle& handle) {
    _handle = engine::Ref<SceneHandle>(handle);
    _loading = true;
    _scene.reset();
}

// Listeners of BeforeLoad and AfterLoad stay subscribed; only the state is reset.
void WorldGraphManager::SceneWorkflow::Clear() {
    _handle = nullptr;
    _scene.reset();
    _loading = false;
}

WorldGraphManager::SceneWorkflow& WorldGraphManager::Level() {
    static SceneWorkflow level;
    return level;
}

WorldGraphManager::SceneWorkflow& WorldGraphManager::Environment() {
    static SceneWorkflow environment;
    return environment;
}

void WorldGraphManager::Reflect(engine::Reflector& r) {
    r.Field("_worldGraph", _worldGraph);
    r.Field("_customGraphSelector", _customGraphSelector);
    r.Field("_loadFromSave", _loadFromSave);
    r.Field("_references", _references);
}

void WorldGraphManager::Info(const std::string& message) const {
    SceneManager::Log(message, *this, engine::LogType::Log);
}

void WorldGraphManager::Init() {
    if (!GraphsInUse()) return;
    // A custom selector takes precedence and may work without _worldGraph; only the default
    // selector insists on it.
    if (_customGraphSelector) {
        _graphSelector = _customGraphSelector.get();
    } else {
        if (!_worldGraph) throw engine::InvalidOperationException("Graph not assigned!.");
        _defaultSelector = std::make_unique<DefaultWorldGraphSelector>();
        _graphSelector = _defaultSelector.get();
    }
    _graphSelector->Init(*this);
}

void WorldGraphManager::BeforeStartScenesLoad(
    const std::vector<std::string>& initiallyLoadedScenesPaths) {
    if (!GraphsInUse()) return;
    // The first path the graph knows decides the entry level; later ones are not looked at.
    for (const std::string& path : initiallyLoadedScenesPaths) {
        SceneHandle* handle = nullptr;
        if (CurrentResolver().TryGetHandleFromScenePath(path, handle)) {
            _entryLevel = engine::Ref<SceneHandle>(handle);
            Info("Entry level found: \"" + path + "\"");
            return;
        }
    }
}

void WorldGraphManager::AfterAllStartScenesLoaded() {
    if (!GraphsInUse() || !_loadFromSave) return;
    WorldGraphResolver::ResolveResult result =
        CurrentResolver().ResolveGUID(_references.NextLevelGUID.Value());
    if (!result || !result.connectedHandle) return;
    // Replaces an entry level found earlier among the start scenes, so EntryLevel() names the
    // restored one.
    _entryLevel = engine::Ref<SceneHandle>(result.connectedHandle);
    LoadLevel(*result.connectedHandle);
}

void WorldGraphManager::Destruct() {
    // The run is over: the workflows' scenes and the load in progress belonged to it.
    Level().Clear();
    Environment().Clear();
    _currentManager = nullptr;
    _loadingOperation = {};
}

bool WorldGraphManager::RefuseWhileLoading(const SceneHandle& levelHandle) {
    // A load whose routine was stopped with its host no longer counts as running.
    if (!_loadingOperation.IsRunning()) return false;
    Info("Level " + levelHandle.Path() + " cannot be loaded, due to another loading operation");
    return true;
}

// True means the load was started, not that it is finished. The routine keeps a reference to the
// handle, so the handle must outlive the load.
bool WorldGraphManager::LoadLevel(SceneHandle& levelHandle) {
    if (RefuseWhileLoading(levelHandle)) return false;
    engine::RoutineHandle operation = StartRoutine(LoadRoutine(levelHandle));
    // A load that finished inside the start (nothing to wait for) must not stay marked as running.
    _loadingOperation = operation.IsRunning() ? operation : engine::RoutineHandle{};
    return true;
}

// The environment comes before the level so that OnLevelLoad can already choose it as the active
// scene.
engine::Routine WorldGraphManager::LoadRoutine(SceneHandle& levelHandle) {
    co_await UnloadRoutine();
    // Stored before the scenes load, so a saved model names the level being entered; CompleteLevel
    // later replaces it with the following one.
    _references.NextLevelGUID.SetValue(levelHandle.GUID());
    if (SceneHandle* environment = levelHandle.Environment()) {
        Environment().Begin(*environment);
        Environment().BeforeLoad.Invoke(*this, environment);
        co_await SceneManager::LoadSceneAsync(
            *environment, engine::LoadSceneMode::Additive,
            [this](engine::Scene scene, engine::LoadSceneMode mode) {
                OnEnvironmentLoad(scene, mode);
            });
    }
    Level().Begin(levelHandle);
    Level().BeforeLoad.Invoke(*this, &levelHandle);
    co_await SceneManager::LoadSceneAsync(
        levelHandle, engine::LoadSceneMode::Additive,
        [this](engine::Scene scene, engine::LoadSceneMode mode) { OnLevelLoad(scene, mode); });
    // Covers a load that had to wait: LoadLevel has stored the handle by then, and clearing it
    // lets the next load start.
    _loadingOperation = {};
}

engine::Routine WorldGraphManager::UnloadRoutine() {
    for (SceneWorkflow* workflow : {&Level(), &Environment()}) {
        // A workflow without a scene has nothing to unload, as with a level that has no
        // environment.
        if (!workflow->_scene) continue;
        co_await SceneManager::UnloadSceneAsync(*workflow->_scene);
        workflow->_handle = nullptr;
        workflow->_scene.reset();
    }
    // From here until the first load callback there is no current manager, so the static Try
    // requests throw and invoke buttons are unavailable.
    _currentManager = nullptr;
}

void WorldGraphManager::OnEnvironmentLoad(engine::Scene scene, engine::LoadSceneMode) {
    _currentManager = engine::Ref<WorldGraphManager>(*this);
    SceneWorkflow& environment = Environment();
    // The state is settled before AfterLoad is raised, because listeners such as the invoke button
    // read Loading() while handling a load event.
    environment._loading = false;
    environment._scene = scene;
    environment.AfterLoad.Invoke(*this, environment.Handle(), scene);
}

void WorldGraphManager::OnLevelLoad(engine::Scene scene, engine::LoadSceneMode) {
    _currentManager = engine::Ref<WorldGraphManager>(*this);
    // The number is the count of completed levels when this one loads: after three completions it
    // is 3, and it stays 3 on a reload.
    _references.CurrentLevelNumber.SetValue(_references.CompletedLevelsCount.Value());
    SceneWorkflow& level = Level();
    level._loading = false;
    level._scene = scene;
    level.AfterLoad.Invoke(*this, level.Handle(), scene);
    // With an environment loaded, its scene becomes the active one and the level only joins it;
    // otherwise the level is active itself.
    SceneWorkflow& active = Environment().Loaded() ? Environment() : level;
    if (active.Loaded()) SceneManager::SetActiveScene(*active._scene, *active.Handle());
}

// Counts from the level in the shared workflow. Go by the return value, which needs both a good
// status and a handle.
bool WorldGraphManager::TryGetNextLevel(SceneHandle*& level) const {
    WorldGraphResolver::ResolveResult result = CurrentResolver().ResolveNext(Level().Handle());
    level = result ? result.connectedHandle : nullptr;
    return result.status && level;
}

bool WorldGraphManager::TryGetPreviousLevel(SceneHandle*& level) const {
    WorldGraphResolver::ResolveResult result = CurrentResolver().ResolvePrevious(Level().Handle());
    level = result ? result.connectedHandle : nullptr;
    return result.status && level;
}

void WorldGraphManager::LoadNextLevel() {
    SceneHandle* next = nullptr;
    if (TryGetNextLevel(next))
        LoadLevel(*next);
    else
        Info("Next level not found");
}

void WorldGraphManager::LoadPreviousLevel() {
    SceneHandle* previous = nullptr;
    if (TryGetPreviousLevel(previous))
        LoadLevel(*previous);
    else
        Info("Previous level not found");
}

// A reload is a full load of the same handle, so the environment is unloaded and loaded again too,
// and the completed count stays as it is.
void WorldGraphManager::ReloadLevel() {
    SceneWorkflow& level = Level();
    if (!level.Loaded()) return;
    // Refers to the handle object itself, since UnloadRoutine empties the workflow's reference
    // before the level is loaded again.
    SceneHandle& handle = *level.Handle();
    // Refused before the event, so listeners (analytics) never see a restart that did not happen.
    if (RefuseWhileLoading(handle)) return;
    BeforeLevelReload.Invoke(*this, &handle, *level._scene);
    LoadLevel(handle);
}

// Only records progress; moving on takes a separate LoadNextLevel. With 2 levels completed and B
// following, the count becomes 3 and NextLevelGUID becomes B's GUID. Listeners of
// BeforeLevelCompletion still see the old values, those of AfterLevelCompletion the new ones.
// Without a following level an empty GUID is stored.
void WorldGraphManager::CompleteLevel() {
    SceneWorkflow& level = Level();
    engine::Scene scene = level._scene.value_or(engine::Scene{});
    BeforeLevelCompletion.Invoke(*this, level.Handle(), scene);
    SceneHandle* nextLevel = nullptr;
    std::string next = TryGetNextLevel(nextLevel) ? nextLevel->GUID() : std::string();
    _references.CompletedLevelsCount.SetValue(_references.CompletedLevelsCount.Value() + 1);
    _references.NextLevelGUID.SetValue(next);
    AfterLevelCompletion.Invoke(*this, level.Handle(), scene);
}

WorldGraphResolver& WorldGraphManager::CurrentResolver() const {
    if (!_graphSelector)
        throw engine::InvalidOperationException(
            "WorldGraphManager " + name() +
            " has no graph selector: graph managers are off or Init has not run.");
    // The context is asked for on each call, so a change of context in the selector takes effect
    // at once.
    return _graphSelector->CurrentContext().resolver();
}

const WorldGraph& WorldGraphManager::CurrentGraph() const {
    // Called only for its exception when there is no selector; the result is not needed.
    CurrentResolver();
    return _graphSelector->CurrentContext().graph();
}

// The default graph comes first, then the custom selector's additional ones; a graph present in
// both is yielded twice.
engine::Generator<WorldGraph*> WorldGraphManager::GetUsedGraphs() const {
    if (WorldGraph* graph = _worldGraph.Get()) co_yield graph;
    if (_customGraphSelector)
        for (WorldGraph* graph : _customGraphSelector->GetAdditionalGraphs()) co_yield graph;
}

WorldGraphManager& WorldGraphManager::Current() {
    WorldGraphManager* manager = CurrentManager();
    if (!manager) throw engine::InvalidOperationException(NO_MANAGER_MESSAGE);
    return *manager;
}

void WorldGraphManager::TryLoadNextLevel() { Current().LoadNextLevel(); }
void WorldGraphManager::TryLoadPreviousLevel() { Current().LoadPreviousLevel(); }
void WorldGraphManager::TryReloadLevel() { Current().ReloadLevel(); }
void WorldGraphManager::TryCompleteLevel() { Current().CompleteLevel(); }

} // namespace korvane::SceneManagement

KORVANE_REGISTER_TYPE(korvane::SceneManagement::WorldGraphManager,
                      korvane::SceneManagement::SceneManagerModuleBase, SceneManagement);
