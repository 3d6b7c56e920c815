#pragma once
// Scene loading around scene handles: loads, unloads and compares by handle, keeps one-shot
// callbacks per scene path, owns the object "scene_manager_engine" that runs its routines, and
// runs the init sequence that loads the start scenes and drives the scene-manager modules.
#include "engine/core/Event.h"
#include "engine/core/Generator.h"
#include "engine/core/Log.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/LoadSceneMode.h"
#include "engine/scene/Scene.h"
#include "korvane/SceneManagement/ISceneManagerModule.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace korvane::SceneManagement {

class SceneHandle;
class WorldGraph;
class WorldGraphProjectSettings;

class SceneManager {
public:
    using SceneLoadCallback = std::function<void(engine::Scene, engine::LoadSceneMode)>;

    // The source of the manager's own log lines.
    class Logger : public engine::Object {
    public:
        Logger() { SetName("SceneManager"); }
        std::string ToString() const override { return "SceneManager"; }
    };

    // Runs the scene manager's routines; kept across scene loads, so it ends with the run.
    class Engine : public engine::Component {
    public:
        static constexpr const char* OBJECT_NAME = "scene_manager_engine";

        static void Create();
        static void RegisterOnDestroy(engine::Delegate<void()> callback);
        static engine::RoutineHandle StartRoutine(engine::Routine routine);
        static Engine* Instance() { return _instance.Get(); }

        void OnDestroy() override;

    private:
        static inline engine::Ref<Engine> _instance;
        engine::Event<void()> _onDestroy;
    };

    SceneManager() = delete;

    // Start-up hook after the first scene loads.
    static void Init();
    // Once per run, after Init.
    static void ExecuteInitSequence();

    static engine::Scene LoadScene(const SceneHandle& handle, engine::LoadSceneMode loadMode);
    static engine::Routine LoadSceneAsync(const SceneHandle& handle, engine::LoadSceneMode loadMode,
                                          SceneLoadCallback onLoad = {});
    static engine::Routine UnloadSceneAsync(engine::Scene scene);
    static void LoadScenesAdditive(const std::vector<SceneHandle*>& handles);
    static engine::Generator<std::string> GetLoadedScenesPaths();

    static bool Compare(const SceneHandle& handle, engine::Scene scene);
    static bool Compare(const SceneHandle& handle, const std::string& path);
    static bool Compare(const std::string& pathA, const std::string& pathB);
    // Handles whose path is not among the scenes' (exact match). The inputs must outlive the walk.
    static engine::Generator<SceneHandle*> Except(const std::vector<SceneHandle*>& handles,
                                                  const std::vector<engine::Scene>& scenes);
    static engine::Generator<SceneHandle*> Except(const std::vector<SceneHandle*>& handles,
                                                  const std::vector<std::string>& paths);

    // "{type of from} ({name of from}): {message}", with from as the entry's context.
    static void Log(const std::string& message, const engine::Object& from,
                    engine::LogType logType);

    static bool SetActiveScene(engine::Scene scene, const SceneHandle& handle);
    static bool SetActiveScene(const SceneHandle& handle);
    static engine::Scene GetActiveScene();
    static engine::Scene GetSceneFromHandle(const SceneHandle& handle);

    template <class T> static bool TryGetModule(T*& module) {
        module = nullptr;
        for (ISceneManagerModule* entry : _modules)
            if (auto* typed = dynamic_cast<T*>(entry)) {
                module = typed;
                return true;
            }
        return false;
    }

    static WorldGraphProjectSettings* settings() { return _settings.Get(); }
    static const Logger& logger();

    // Everything but the init graph's first scene, which the application starts with.
    static engine::Generator<SceneHandle*> CollectStartScenes(const WorldGraph* initGraph);

private:
    static engine::Routine Startup();
    static void ExecuteModulesAction(const std::function<void(ISceneManagerModule&)>& action);
    static void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
    static void OnEngineDestroyed();

    static inline std::unordered_map<std::string, std::vector<SceneLoadCallback>> _loadCallbacks;
    static inline std::vector<ISceneManagerModule*> _modules;
    static inline engine::Ref<WorldGraphProjectSettings> _settings;
};

} // namespace korvane::SceneManagement
