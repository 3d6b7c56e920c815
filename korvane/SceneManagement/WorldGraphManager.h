#pragma once
// The scene-manager module that runs level progression: at start it loads the saved level (or the
// graph's entry) with its optional environment scene; later it completes, reloads and advances
// levels, raising events around each step. Its numbers live in value providers, so a saved data
// model carries the progress into the next run.
#include "engine/scene/LoadSceneMode.h"
#include "engine/scene/Scene.h"
#include "korvane/MVVM/ValueProvider.h"
#include "korvane/SceneManagement/SceneManagerModuleBase.h"
#include "korvane/SceneManagement/WorldGraphSelector.h"

#include <memory>
#include <optional>
#include <string>

namespace korvane::SceneManagement {

class WorldGraphManager : public SceneManagerModuleBase {
public:
    static constexpr const char* NO_MANAGER_MESSAGE =
        "No WorldGraphManager instance is active. Managers should be defined in project settings. "
        "Alos current "
        "manager may be null in between scenes loading/unloading operations";

    using EventCallback = engine::Event<void(WorldGraphManager&)>;
    using SceneEventCallback = engine::Event<void(WorldGraphManager&, engine::Scene)>;
    using HandleEventCallback = engine::Event<void(WorldGraphManager&, SceneHandle*)>;
    // The scene is the engine's invalid scene when the level is not loaded.
    using HandleAndSceneEventCallback =
        engine::Event<void(WorldGraphManager&, SceneHandle*, engine::Scene)>;

    struct References {
        MVVM::ValueProvider<std::string> NextLevelGUID;
        MVVM::ValueProvider<int> CompletedLevelsCount;
        MVVM::ValueProvider<int> CurrentLevelNumber;
        void Reflect(engine::Reflector& r);
    };

    // One loading scene (the level, or its environment): readable by all, written by the manager.
    class SceneWorkflow {
    public:
        HandleEventCallback BeforeLoad;
        HandleAndSceneEventCallback AfterLoad;

        bool Loading() const { return _loading; }
        const std::optional<engine::Scene>& Scene() const { return _scene; }
        SceneHandle* Handle() const { return _handle.Get(); }
        bool Loaded() const { return Handle() && _scene && !_loading; }

    private:
        friend class WorldGraphManager;
        void Begin(SceneHandle& handle);
        void Clear();

        bool _loading = false;
        std::optional<engine::Scene> _scene;
        engine::Ref<SceneHandle> _handle;
    };

    engine::Ref<WorldGraph> _worldGraph;
    std::unique_ptr<WorldGraphSelector> _customGraphSelector;
    bool _loadFromSave = false;
    References _references;

    void Init() override;
    void BeforeStartScenesLoad(const std::vector<std::string>& initiallyLoadedScenesPaths) override;
    void AfterAllStartScenesLoaded() override;
    void Destruct() override;

    // False (and logged) while another level load runs.
    bool LoadLevel(SceneHandle& levelHandle);
    bool TryGetNextLevel(SceneHandle*& level) const;
    bool TryGetPreviousLevel(SceneHandle*& level) const;
    void LoadNextLevel();
    void LoadPreviousLevel();
    // Nothing while no level is loaded; while a load runs, refused (logged) before raising
    // BeforeLevelReload.
    void ReloadLevel();
    void CompleteLevel();

    // Without a selector (graphs off, or before Init): InvalidOperationException.
    WorldGraphResolver& CurrentResolver() const;
    const WorldGraph& CurrentGraph() const;
    WorldGraph* DefaultGraph() const { return _worldGraph.Get(); }
    WorldGraphSelector* GraphSelector() const { return _graphSelector; }
    SceneHandle* EntryLevel() const { return _entryLevel.Get(); }
    References Data() const { return _references; }
    engine::Generator<WorldGraph*> GetUsedGraphs() const;
    std::string ToString() const override { return name(); }

    static SceneWorkflow& Level();
    static SceneWorkflow& Environment();
    static WorldGraphManager* CurrentManager() { return _currentManager.Get(); }
    static bool IsLoading() { return _loadingOperation.IsRunning(); }

    static inline HandleAndSceneEventCallback BeforeLevelCompletion;
    static inline HandleAndSceneEventCallback AfterLevelCompletion;
    static inline HandleAndSceneEventCallback BeforeLevelReload;

    // Act on CurrentManager(); without one: InvalidOperationException with NO_MANAGER_MESSAGE.
    static void TryLoadNextLevel();
    static void TryLoadPreviousLevel();
    static void TryReloadLevel();
    static void TryCompleteLevel();

    void Reflect(engine::Reflector& r) override;

private:
    static WorldGraphManager& Current();
    engine::Routine LoadRoutine(SceneHandle& levelHandle);
    engine::Routine UnloadRoutine();
    // True (with the refusal logged) while another level load runs.
    bool RefuseWhileLoading(const SceneHandle& levelHandle);
    void OnEnvironmentLoad(engine::Scene scene, engine::LoadSceneMode mode);
    void OnLevelLoad(engine::Scene scene, engine::LoadSceneMode mode);
    void Info(const std::string& message) const;

    engine::Ref<SceneHandle> _entryLevel;
    WorldGraphSelector* _graphSelector = nullptr;
    std::unique_ptr<WorldGraphSelector> _defaultSelector;

    static inline engine::Ref<WorldGraphManager> _currentManager;
    static inline engine::RoutineHandle _loadingOperation;
};

} // namespace korvane::SceneManagement
