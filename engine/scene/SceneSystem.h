#pragma once
// The scene state of one run, attached to its Runtime: owns every scene object, the scenes and
// their roots, the deferred destructions and the scheduled scene loads and unloads, and runs the
// component passes from the frame loop's stages. Game code goes through the facades
// (GameObject::Create, Destroy, Scenes); loaders and tools may call it directly. Made on first
// use; its Shutdown (at the end of the run) destroys every object, kept ones included.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/loop/AsyncOperation.h"
#include "engine/loop/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/LoadSceneMode.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace detail {
struct SceneData {
    enum class State { Loading, Loaded, Unloaded };
    int handle = 0;
    std::string path;
    std::string name;
    int buildIndex = -1;
    State state = State::Loading;
    bool kept = false;    // the DontDestroyOnLoad scene
    bool dormant = false; // the asset scene: its objects never run
    std::vector<Transform*> roots;
};
} // namespace detail

class SceneSystem final : public RuntimeExtension {
public:
    explicit SceneSystem(Runtime& runtime);
    ~SceneSystem() override;

    // The current run's (made on first use); throws InvalidOperationException with no run.
    static SceneSystem& Current();
    static SceneSystem* CurrentOrNull();
    void Shutdown() override;

    Runtime& runtime() { return _runtime; }
    Lifecycle& lifecycle() { return _lifecycle; }

    // Objects.
    GameObject& CreateObject(std::string name, detail::SceneData* scene, Transform* parent);
    Component& Attach(GameObject& object, std::unique_ptr<Component> component);
    void SetActive(GameObject& object, bool active);
    // Before a transform changes parent: the notification, while the old parent is in place.
    void ParentChanging(Transform& transform);
    // After a transform changed parent: scene membership, activity, callbacks, notifications.
    void ParentChanged(Transform& transform, Transform* oldParent);
    void Destroy(Object& object, float delaySeconds);
    void DestroyImmediate(Object& object);
    std::size_t objectCount() const { return _objects.size(); }

    // Hierarchy order as numbers, for registries that keep components in that order: an object's
    // number grows with its place in VisitObjects' order (inactive objects included). Making or
    // moving an object (parent, sibling index, scene) changes hierarchyVersion(); removing one
    // does not, since the others keep their order. Renumbered on the first ask after a change.
    std::uint64_t hierarchyVersion() const { return _hierarchyVersion; }
    void NoteHierarchyMoved() { ++_hierarchyVersion; }
    // Whether a comes before b in hierarchy order, a component before the later ones of its object.
    bool InHierarchyOrder(const Component& a, const Component& b);

    // Batched construction (ConstructionScope).
    void BeginConstruction();
    void EndConstruction();
    bool Constructing() const { return _constructionDepth > 0; }

    // Scenes.
    detail::SceneData* FindScene(int handle) const;
    // Where an object made without a scene goes: the scene being built, else the active one.
    detail::SceneData& TargetScene();
    Scene RequestLoad(const std::string& path, LoadSceneMode mode, bool async,
                      std::shared_ptr<AsyncOperation>* operation);
    Scene LoadImmediately(const std::string& path, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> RequestUnload(Scene scene);
    Scene ActiveScene();
    bool SetActiveScene(Scene scene);
    const std::vector<detail::SceneData*>& loadedScenes() const { return _loaded; }
    detail::SceneData& KeptScene();
    // Holds objects that are data, not part of the game: element templates loaded from files, a
    // scene file being checked. Its objects get no callbacks, routines or passes, queries and
    // scene lists don't see it, and it is never unloaded; a copy made into a real scene (or an
    // object moved under a parent there) comes alive as usual.
    Scene AssetScene();
    void KeepAcrossLoads(GameObject& object);
    void SetContentLoader(std::function<void(Scene&)> loader) {
        _contentLoader = std::move(loader);
    }

    Event<void(Scene, LoadSceneMode)> sceneLoaded;
    Event<void(Scene)> sceneUnloaded;
    Event<void(Scene, Scene)> activeSceneChanged; // (previous, new)

    // Every object in hierarchy order: loaded scenes in load order, then the kept scene; roots in
    // order, each followed by its descendants depth-first. Inactive objects (and their subtrees)
    // are skipped unless includeInactive. The walk must not create or destroy objects.
    template <class Visit> void VisitObjects(bool includeInactive, Visit&& visit) const {
        auto walk = [&](auto& self, GameObject& object) -> void {
            if (!includeInactive && !object.activeInHierarchy()) return;
            visit(object);
            for (Transform* child : ChildrenOf(object)) self(self, GameObjectOf(*child));
        };
        auto scene = [&](const detail::SceneData* data) {
            for (Transform* root : data->roots) walk(walk, GameObjectOf(*root));
        };
        for (const detail::SceneData* data : _loaded) scene(data);
        if (_kept) scene(_kept);
    }

private:
    struct PendingDestroy {
        Ref<Object> object;
        double dueTime;
    };
    struct PendingSceneOp {
        enum class Kind { Load, Unload } kind;
        detail::SceneData* scene;
        LoadSceneMode mode;
        std::uint64_t dueFrame;
        std::shared_ptr<AsyncOperation> operation;
    };

    static const std::vector<Transform*>& ChildrenOf(const GameObject& object);
    static GameObject& GameObjectOf(Transform& transform);

    detail::SceneData& NewScene(std::string path, std::string name, int buildIndex);
    void CompleteLoad(detail::SceneData& scene, LoadSceneMode mode);
    void Unload(detail::SceneData& scene);
    void ChangeActiveScene(detail::SceneData* scene);
    void ProcessDestroyQueue();
    void ProcessSceneOps();
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Free(GameObject& object);
    void RefreshTree(GameObject& object, bool parentActive);
    void MoveTree(GameObject& object, detail::SceneData* scene);
    void NoteConstructed(GameObject& object);
    void Broadcast(void (*deliver)(Component&, bool), bool value);
    void NumberInHierarchyOrder();

    Runtime& _runtime;
    Lifecycle _lifecycle;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<std::unique_ptr<detail::SceneData>> _scenes; // every scene of the run, by handle
    std::vector<detail::SceneData*> _loaded;
    detail::SceneData* _kept = nullptr;
    detail::SceneData* _assets = nullptr;
    detail::SceneData* _active = nullptr;
    detail::SceneData* _building = nullptr;
    Scene _lastActive; // reported as the previous scene by activeSceneChanged
    std::function<void(Scene&)> _contentLoader;
    std::vector<PendingDestroy> _destroyQueue;
    std::vector<PendingDestroy> _dueDestroys;
    std::vector<PendingSceneOp> _sceneOps;
    std::vector<PendingSceneOp> _dueSceneOps;
    std::uint64_t _hierarchyVersion = 1;
    std::uint64_t _numberedVersion = 0; // the version the objects' order numbers were given at
    int _constructionDepth = 0;
    std::vector<Ref<GameObject>> _constructed;
    std::vector<Connection> _applicationConnections;
    bool _shutDown = false;
};

} // namespace engine
