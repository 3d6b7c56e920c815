/*
 * Forwards the static scene calls to the current run's SceneSystem, which holds the state; nothing
 * is kept here. Each call looks the system up afresh, so it follows whichever run is current and
 * throws InvalidOperationException when there is none. Lookups by path, name or build index share
 * one walk over the loaded list and hand back handle-based Scene values.
 */
#include "engine/scene/Scenes.h"

#include "engine/core/Exception.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

namespace {
SceneSystem& System() { return SceneSystem::Current(); }

// The first match in load order wins, so of two loaded scenes sharing a name the one loaded
// earlier is returned.
template <class Match> Scene FindLoaded(Match&& match) {
    for (const detail::SceneData* scene : System().loadedScenes())
        if (match(*scene)) return Scene(scene->handle);
    return Scene();
}
} // namespace

Scene Scenes::LoadScene(const std::string& path, LoadSceneMode mode) {
    return System().RequestLoad(path, mode, false, nullptr);
}

std::shared_ptr<AsyncOperation> Scenes::LoadSceneAsync(const std::string& path,
                                                       LoadSceneMode mode) {
    // The Scene that RequestLoad returns is dropped; the caller gets just the operation written
    // through the pointer.
    std::shared_ptr<AsyncOperation> operation;
    System().RequestLoad(path, mode, true, &operation);
    return operation;
}

Scene Scenes::LoadSceneImmediate(const std::string& path, LoadSceneMode mode) {
    return System().LoadImmediately(path, mode);
}

std::shared_ptr<AsyncOperation> Scenes::UnloadSceneAsync(Scene scene) {
    return System().RequestUnload(scene);
}

Scene Scenes::GetActiveScene() { return System().ActiveScene(); }

bool Scenes::SetActiveScene(Scene scene) { return System().SetActiveScene(scene); }

int Scenes::sceneCount() { return int(System().loadedScenes().size()); }

Scene Scenes::GetSceneAt(int index) {
    const auto& loaded = System().loadedScenes();
    // With two loaded scenes, 0 and 1 pass while -1 and 2 throw. The sign is tested before the
    // cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= int(loaded.size()))
        throw ArgumentOutOfRangeException("Index out of range", "index");
    return Scene(loaded[std::size_t(index)]->handle);
}

Scene Scenes::GetSceneByPath(const std::string& path) {
    return FindLoaded([&](const detail::SceneData& s) { return s.path == path; });
}

Scene Scenes::GetSceneByName(const std::string& name) {
    return FindLoaded([&](const detail::SceneData& s) { return s.name == name; });
}

Scene Scenes::GetSceneByBuildIndex(int buildIndex) {
    return FindLoaded([&](const detail::SceneData& s) { return s.buildIndex == buildIndex; });
}

Event<void(Scene, LoadSceneMode)>& Scenes::sceneLoaded() { return System().sceneLoaded; }
Event<void(Scene)>& Scenes::sceneUnloaded() { return System().sceneUnloaded; }
Event<void(Scene, Scene)>& Scenes::activeSceneChanged() { return System().activeSceneChanged; }

void Scenes::SetContentLoader(std::function<void(Scene&)> loader) {
    System().SetContentLoader(std::move(loader));
}

void DontDestroyOnLoad(GameObject& object) { SceneSystem::Current().KeepAcrossLoads(object); }

} // namespace engine
