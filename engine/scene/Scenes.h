#pragma once
// Loading, unloading and listing the scenes of the current run. A scene's content comes from the
// content loader (the JSON scene reader in the game, lambdas in tests), which runs inside a
// ConstructionScope and makes the scene's objects. Requests complete at the SceneLoads stage:
// LoadScene in the current frame, LoadSceneAsync in the next one, UnloadSceneAsync in the
// current one. A path that is not in the build list is logged as an error and gives an invalid
// scene (an operation that is already done). The first scene loaded becomes the active one.
#include "engine/core/Event.h"
#include "engine/loop/AsyncOperation.h"
#include "engine/scene/LoadSceneMode.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

class Scenes {
public:
    // Returns the scene at once (valid, not loaded yet); it is loaded at the end of this frame,
    // so a routine waiting one frame finds it loaded.
    static Scene LoadScene(const std::string& path, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation>
    LoadSceneAsync(const std::string& path, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads before returning: content, Awake and OnEnable, sceneLoaded. For start-up (the first
    // scene, before the first frame); inside a frame prefer LoadScene.
    static Scene LoadSceneImmediate(const std::string& path,
                                    LoadSceneMode mode = LoadSceneMode::Single);
    // Its objects get OnDisable and OnDestroy. The last loaded scene can't be unloaded (logged).
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);

    static Scene GetActiveScene();
    // False for a scene that is not loaded or is the kept-across-loads scene.
    static bool SetActiveScene(Scene scene);

    // Loaded scenes in load order; the kept-across-loads scene is not counted.
    static int sceneCount();
    static Scene GetSceneAt(int index);
    // Loaded scenes only; an invalid Scene when none matches.
    static Scene GetSceneByPath(const std::string& path);
    static Scene GetSceneByName(const std::string& name);
    static Scene GetSceneByBuildIndex(int buildIndex);

    // After the scene's objects had Awake and OnEnable.
    static Event<void(Scene, LoadSceneMode)>& sceneLoaded();
    // After its objects were destroyed.
    static Event<void(Scene)>& sceneUnloaded();
    // (previous, new)
    static Event<void(Scene, Scene)>& activeSceneChanged();

    // Makes a scene's objects; called with the scene being loaded. Objects it makes without
    // naming a scene go into that scene.
    static void SetContentLoader(std::function<void(Scene&)> loader);
};

// Moves a root object (and its subtree) into the kept-across-loads scene, named
// "DontDestroyOnLoad", which single loads leave alone. For a non-root object a warning is logged
// and nothing changes.
void DontDestroyOnLoad(GameObject& object);

} // namespace engine
