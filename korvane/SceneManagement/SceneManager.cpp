/*
 * Loads, unloads and compares scenes through their handles and runs the start-up of a run. Init
 * fetches the settings, and ExecuteInitSequence then collects the modules, subscribes to scene
 * loads and creates the engine object, on which Startup runs as a routine. Startup takes the
 * modules through Init, BeforeStartScenesLoad and AfterAllStartScenesLoaded, loading the start
 * scenes between the last two. All state is static, so the destruction of the engine object is
 * what calls Destruct on the modules and empties the lists.
 */
#include "korvane/SceneManagement/SceneManager.h"

#include "engine/core/Text.h"
#include "engine/loop/StartupHooks.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "korvane/SceneManagement/LinearResolver.h"
#include "korvane/SceneManagement/SceneHandle.h"
#include "korvane/SceneManagement/WorldGraphManager.h"
#include "korvane/SceneManagement/WorldGraphProjectSettings.h"

#include <fmt/format.h>

#include <algorithm>

namespace korvane::SceneManagement {

const SceneManager::Logger& SceneManager::logger() {
    static const Logger instance;
    return instance;
}

// Has to run before RegisterOnDestroy and StartRoutine, which both use _instance without testing
// it.
void SceneManager::Engine::Create() {
    engine::GameObject& object = engine::GameObject::Create(OBJECT_NAME);
    _instance = engine::Ref<Engine>(object.AddComponent<Engine>());
    engine::DontDestroyOnLoad(object);
}

void SceneManager::Engine::RegisterOnDestroy(engine::Delegate<void()> callback) {
    _instance->_onDestroy.Add(std::move(callback));
}

engine::RoutineHandle SceneManager::Engine::StartRoutine(engine::Routine routine) {
    return _instance->StartCoroutine(std::move(routine));
}

void SceneManager::Engine::OnDestroy() {
    if (_onDestroy.HasSubscribers()) _onDestroy.Invoke();
}

// When the settings are present but their flag is off, nothing starts here; _settings is still
// filled, so ExecuteInitSequence can be called later.
void SceneManager::Init() {
    _settings = engine::Ref<WorldGraphProjectSettings>(WorldGraphProjectSettings::Get());
    if (_settings && _settings->ExecuteInitSequence()) ExecuteInitSequence();
}

void SceneManager::ExecuteInitSequence() {
    if (!_settings)
        throw engine::InvalidOperationException("SceneManager.ExecuteInitSequence needs the "
                                                "WorldGraphProjectSettings asset; none is loaded "
                                                "(or SceneManager.Init has not run yet).");
    std::vector<ISceneManagerModule*> modules = _settings->GetSceneManagerModules();
    // Modules are appended, and the load handler below is added again, on each call. A second call
    // in the same run would make every module act twice.
    _modules.insert(_modules.end(), modules.begin(), modules.end());
    engine::Scenes::sceneLoaded().Add(&SceneManager::OnSceneLoaded);
    Engine::Create();
    Engine::RegisterOnDestroy(&SceneManager::OnEngineDestroyed);
    Engine::StartRoutine(Startup());
}

engine::Routine SceneManager::Startup() {
    ExecuteModulesAction([](ISceneManagerModule& module) { module.Init(); });
    std::vector<SceneHandle*> startScenes;
    // Without settings or an init graph the list stays empty: no scene is requested, yet the
    // modules still get all their calls.
    for (SceneHandle* handle : CollectStartScenes(_settings ? _settings->InitGraph() : nullptr))
        startScenes.push_back(handle);
    // Copied before the first start scene is requested, so the modules see what was loaded
    // beforehand. The vector also outlives the lazy generator that fills it.
    std::vector<std::string> loadedPaths;
    for (std::string path : GetLoadedScenesPaths()) loadedPaths.push_back(std::move(path));
    ExecuteModulesAction(
        [&](ISceneManagerModule& module) { module.BeforeStartScenesLoad(loadedPaths); });
    std::vector<engine::Scene> requested;
    for (SceneHandle* handle : startScenes)
        requested.push_back(LoadScene(*handle, engine::LoadSceneMode::Additive));
    co_await engine::NextFrame{};
    // Started before the first frame (from the start-up hook), one frame is not yet the end of the
    // frame in which the loads complete; the modules are promised loaded start scenes.
    while (std::any_of(requested.begin(), requested.end(), [](const engine::Scene& scene) {
        // An invalid scene counts as finished; otherwise one request that gave no scene would keep
        // the loop waiting forever.
        return scene.IsValid() && !scene.isLoaded();
    }))
        co_await engine::NextFrame{};
    ExecuteModulesAction([](ISceneManagerModule& module) { module.AfterAllStartScenesLoaded(); });
}

engine::Generator<SceneHandle*> SceneManager::CollectStartScenes(const WorldGraph* initGraph) {
    if (!initGraph) co_return;
    bool first = true;
    for (SceneHandle* handle : LinearResolver::CollectScenes(*initGraph, false)) {
        // exchange returns the old flag, so it is true for the first handle alone. A chain Root,
        // Menu, Hud yields Menu and Hud.
        if (!std::exchange(first, false)) co_yield handle;
    }
}

void SceneManager::ExecuteModulesAction(const std::function<void(ISceneManagerModule&)>& action) {
    for (ISceneManagerModule* module : _modules) action(*module);
}

void SceneManager::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode) {
    // The lookup is by exact path, including case, unlike Compare. A path with no waiting
    // callbacks is simply ignored.
    auto found = _loadCallbacks.find(scene.path());
    if (found == _loadCallbacks.end()) return;
    // Taken out first, so a callback that registers for the same path waits for the next load.
    std::vector<SceneLoadCallback> callbacks = std::move(found->second);
    _loadCallbacks.erase(found);
    for (const SceneLoadCallback& callback : callbacks) callback(scene, mode);
}

void SceneManager::OnEngineDestroyed() {
    engine::Scenes::sceneLoaded().Remove(&SceneManager::OnSceneLoaded);
    // Runs while _modules is still filled, so a module can still find another through TryGetModule
    // during its Destruct.
    ExecuteModulesAction([](ISceneManagerModule& module) { module.Destruct(); });
    // The engine object ends with the run; modules and pending callbacks belong to that run.
    _modules.clear();
    _loadCallbacks.clear();
}

engine::Scene SceneManager::LoadScene(const SceneHandle& handle, engine::LoadSceneMode loadMode) {
    return engine::Scenes::LoadScene(handle.Path(), loadMode);
}

engine::Routine SceneManager::LoadSceneAsync(const SceneHandle& handle,
                                             engine::LoadSceneMode loadMode,
                                             SceneLoadCallback onLoad) {
    // Registered before the load begins, so the load event cannot come first. The callback is kept
    // by path, not by request: whichever load of that path completes next runs it, and only once
    // ExecuteInitSequence has subscribed OnSceneLoaded. As handle is a reference, it must stay
    // alive until this routine has started its load.
    if (onLoad) _loadCallbacks[handle.Path()].push_back(std::move(onLoad));
    co_await engine::Scenes::LoadSceneAsync(handle.Path(), loadMode);
}

engine::Routine SceneManager::UnloadSceneAsync(engine::Scene scene) {
    co_await engine::Scenes::UnloadSceneAsync(scene);
}

void SceneManager::LoadScenesAdditive(const std::vector<SceneHandle*>& handles) {
    for (SceneHandle* handle : handles) LoadScene(*handle, engine::LoadSceneMode::Additive);
}

// The count and each scene are read as the caller pulls, so loading or unloading during the walk
// can shift the indices. Copy the paths first, as Startup does, when the loop body changes scenes.
engine::Generator<std::string> SceneManager::GetLoadedScenesPaths() {
    for (int i = 0; i < engine::Scenes::sceneCount(); ++i)
        co_yield engine::Scenes::GetSceneAt(i).path();
}

bool SceneManager::Compare(const SceneHandle& handle, engine::Scene scene) {
    return Compare(handle, scene.path());
}

bool SceneManager::Compare(const SceneHandle& handle, const std::string& path) {
    // A handle without a build reference matches nothing, even when its stored path equals the
    // given one.
    return handle.HasReference() && Compare(handle.Path(), path);
}

bool SceneManager::Compare(const std::string& pathA, const std::string& pathB) {
    // Case is ignored, so "Levels/Hub" and "levels/hub" count as the same scene.
    return engine::EqualsOrdinalIgnoreCase(pathA, pathB);
}

engine::Generator<SceneHandle*> SceneManager::Except(const std::vector<SceneHandle*>& handles,
                                                     const std::vector<engine::Scene>& scenes) {
    // Order and duplicates of the input are kept: a handle listed twice and not loaded is yielded
    // twice.
    for (SceneHandle* handle : handles) {
        bool loaded = std::any_of(scenes.begin(), scenes.end(), [&](const engine::Scene& scene) {
            return scene.path() == handle->Path();
        });
        if (!loaded) co_yield handle;
    }
}

engine::Generator<SceneHandle*> SceneManager::Except(const std::vector<SceneHandle*>& handles,
                                                     const std::vector<std::string>& paths) {
    for (SceneHandle* handle : handles)
        if (std::find(paths.begin(), paths.end(), handle->Path()) == paths.end()) co_yield handle;
}

void SceneManager::Log(const std::string& message, const engine::Object& from,
                       engine::LogType logType) {
    engine::Log::Write(logType,
                       fmt::format("{0} ({1}): {2}", from.typeName(), from.name(), message), &from);
}

bool SceneManager::SetActiveScene(engine::Scene scene, const SceneHandle&) {
    // False covers both a scene that was already active and a change the engine turned down, so
    // callers cannot read it as failure alone.
    if (engine::Scenes::GetActiveScene() == scene) return false;
    return engine::Scenes::SetActiveScene(scene);
}

bool SceneManager::SetActiveScene(const SceneHandle& handle) {
    engine::Scene scene = GetSceneFromHandle(handle);
    if (!scene.IsValid()) {
        Log(fmt::format("Scene for handle {0} not found!", handle.ToString()), logger(),
            engine::LogType::Log);
        return false;
    }
    // The result is not passed on, since it is also false for a scene that is already active. True
    // from this overload means that the handle's scene was found.
    SetActiveScene(scene, handle);
    return true;
}

engine::Scene SceneManager::GetActiveScene() { return engine::Scenes::GetActiveScene(); }

engine::Scene SceneManager::GetSceneFromHandle(const SceneHandle& handle) {
    // The lookup can give an invalid scene, so test IsValid before using the result, as
    // SetActiveScene does.
    return engine::Scenes::GetSceneByPath(handle.Path());
}

} // namespace korvane::SceneManagement

ENGINE_REGISTER_TYPE(korvane::SceneManagement::SceneManager::Engine, engine::Component,
                     "SceneManager+Engine", "korvane.SceneManagement.Runtime.SceneManager+Engine",
                     "korvane.SceneManagement.Runtime");
ENGINE_STARTUP_HOOK(AfterSceneLoad, korvane::SceneManagement::SceneManager::Init);
