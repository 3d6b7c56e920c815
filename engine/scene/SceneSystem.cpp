/*
 * Holds a run's objects and scenes and carries out their creation, parenting, loading and
 * destruction. Destroy and the scene requests wait in queues that the frame loop's Destruction and
 * SceneLoads stages drain, while DestroyImmediate and LoadImmediately act at once. Callbacks such
 * as Awake and OnDisable go out through a Lifecycle, which is synced after an object's flags have
 * changed. Objects made between BeginConstruction and EndConstruction are held back and released
 * together, parents first. Callbacks can re-enter this class, which is why many loops walk copies,
 * Refs or indices.
 */
#include "engine/scene/SceneSystem.h"

#include "engine/core/ExceptionLog.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/ComponentCall.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <functional>

namespace engine {

namespace {
// Moves the entries that are due into due (cleared first), keeping the others in order; both
// vectors keep their storage across frames.
template <class T, class IsDue>
void TakeDue(std::vector<T>& queue, std::vector<T>& due, IsDue isDue) {
    due.clear();
    // Compacts in place. With A and C due in A, B, C, D, due receives A and C, B and D move to
    // slots 0 and 1, kept ends at 2 and the erase drops the rest.
    std::size_t kept = 0;
    for (auto& entry : queue) {
        if (isDue(entry))
            due.push_back(std::move(entry));
        else
            queue[kept++] = std::move(entry);
    }
    queue.erase(queue.begin() + std::ptrdiff_t(kept), queue.end());
}
} // namespace

using detail::SceneData;

namespace {
// Destroy calls and scene requests made while the due ones are carried out are carried out in
// the same stage when they are due already; this bounds such chains.
constexpr int kMaxRounds = 16;
// Delayed destructions compare float seconds with double time (see RoutineScheduler).
constexpr double kTimeTolerance = 1e-6;

template <class Action> void ForEachInTree(GameObject& object, Action&& action) {
    action(object);
    auto& children = object.transform();
    for (int i = 0; i < children.childCount(); ++i)
        ForEachInTree(children.GetChild(i).gameObject(), action);
}

bool Guarded(const char* what, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (...) {
        LogCurrentException(nullptr, what);
    }
    return false;
}
} // namespace

SceneSystem::SceneSystem(Runtime& runtime) : _runtime(runtime), _lifecycle(runtime.routines()) {
    FrameLoop& loop = runtime.loop();
    // RunStart comes first because RunPass skips components that haven't started. One enabled
    // during Update therefore gets no LateUpdate or OnGUI until the next FixedUpdate or Update
    // stage has started it.
    loop.Hook(FrameStage::FixedUpdate).Add([this] {
        _lifecycle.RunStart();
        _lifecycle.RunFixedUpdate();
    });
    loop.Hook(FrameStage::Update).Add([this] {
        _lifecycle.RunStart();
        _lifecycle.RunUpdate();
    });
    loop.Hook(FrameStage::LateUpdate).Add([this] { _lifecycle.RunLateUpdate(); });
    loop.Hook(FrameStage::GUI).Add([this] { _lifecycle.RunGUI(); });
    loop.Hook(FrameStage::Destruction).Add([this] { ProcessDestroyQueue(); });
    loop.Hook(FrameStage::SceneLoads).Add([this] { ProcessSceneOps(); });

    _applicationConnections.push_back(Application::focusChanged().Connect([this](bool focus) {
        Broadcast([](Component& c, bool v) { CallSafely(c, &Component::OnApplicationFocus, v); },
                  focus);
    }));
    _applicationConnections.push_back(Application::pauseChanged().Connect([this](bool paused) {
        Broadcast([](Component& c, bool v) { CallSafely(c, &Component::OnApplicationPause, v); },
                  paused);
    }));
    _applicationConnections.push_back(Application::quitting().Connect([this] {
        Broadcast([](Component& c, bool) { CallSafely(c, &Component::OnApplicationQuit); }, false);
    }));
}

SceneSystem::~SceneSystem() { Shutdown(); }

SceneSystem& SceneSystem::Current() { return Runtime::Current().Extension<SceneSystem>(); }

SceneSystem* SceneSystem::CurrentOrNull() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->ExtensionOrNull<SceneSystem>() : nullptr;
}

void SceneSystem::Shutdown() {
    if (_shutDown) return;
    _applicationConnections.clear();
    // Ends a batch still open. Lifecycle::Sync skips objects marked pending, so with the flag left
    // set, enabled components that were already running on such an object would miss OnDisable
    // below.
    _constructionDepth = 0;
    _building = nullptr;
    for (auto& ref : _constructed)
        if (GameObject* object = ref.Get()) object->_pendingLifecycle = false;
    _constructed.clear();
    // OnDestroy callbacks may make objects; destroy until nothing is left.
    for (int round = 0; round < kMaxRounds && !_objects.empty(); ++round) {
        std::vector<Transform*> roots;
        for (SceneData* scene : _loaded)
            roots.insert(roots.end(), scene->roots.begin(), scene->roots.end());
        if (_kept) roots.insert(roots.end(), _kept->roots.begin(), _kept->roots.end());
        if (_assets) roots.insert(roots.end(), _assets->roots.begin(), _assets->roots.end());
        std::vector<Ref<GameObject>> objects;
        for (Transform* root : roots) objects.emplace_back(root->gameObject());
        for (auto& ref : objects)
            if (GameObject* object = ref.Get()) DestroyObjectNow(*object);
    }
    // Set after the rounds, not before: CreateObject throws once this is true, and OnDestroy
    // callbacks may still make objects that the next round destroys.
    _shutDown = true;
    _objects.clear();
    _destroyQueue.clear();
    _sceneOps.clear();
    _loaded.clear();
    _active = nullptr;
    _contentLoader = {};
    sceneLoaded.Clear();
    sceneUnloaded.Clear();
    activeSceneChanged.Clear();
}

const std::vector<Transform*>& SceneSystem::ChildrenOf(const GameObject& object) {
    return object.transform()._children;
}

GameObject& SceneSystem::GameObjectOf(Transform& transform) { return transform.gameObject(); }

// ---- objects ----------------------------------------------------------------------------

void SceneSystem::NumberInHierarchyOrder() {
    std::uint64_t next = 0;
    VisitObjects(true, [&](GameObject& object) { object._hierarchyOrder = ++next; });
    _numberedVersion = _hierarchyVersion;
}

// Numbers the objects again only if the hierarchy version has moved since the last numbering.
// Within one object the component found first in its list comes first, and comparing a component
// with itself gives false, as a strict ordering for sorting needs.
bool SceneSystem::InHierarchyOrder(const Component& a, const Component& b) {
    if (_numberedVersion != _hierarchyVersion) NumberInHierarchyOrder();
    const GameObject& objectA = a.gameObject();
    const GameObject& objectB = b.gameObject();
    if (&objectA != &objectB) return objectA._hierarchyOrder < objectB._hierarchyOrder;
    for (const auto& component : objectA._components) {
        if (component.get() == &a) return component.get() != &b;
        if (component.get() == &b) return false;
    }
    return false;
}

GameObject& SceneSystem::CreateObject(std::string name, SceneData* scene, Transform* parent) {
    if (_shutDown)
        throw InvalidOperationException("Objects can't be created while the run is shutting down.");
    if (scene && scene->state == SceneData::State::Unloaded)
        throw ArgumentException("Objects can't be created in a scene that is not loaded.", "scene");
    auto owned = std::make_unique<GameObject>(GameObject::Key{}, std::move(name));
    GameObject& object = *owned;
    object._storeIndex = _objects.size();
    _objects.push_back(std::move(owned));

    auto transform = std::make_unique<Transform>();
    transform->_gameObject = &object;
    transform->Object::SetName(object.name());
    object._transform = transform.get();
    object._components.push_back(std::move(transform));

    // With a parent, the new object takes the parent's scene and the scene argument is ignored; a
    // root goes into the given scene, or TargetScene() when it is null.
    if (parent) {
        GameObject& parentObject = parent->gameObject();
        object._scene = parentObject._scene;
        object._activeInHierarchy = parentObject._activeInHierarchy;
        object._transform->_parent = parent;
        parent->_children.push_back(object._transform);
    } else {
        SceneData& target = scene ? *scene : TargetScene();
        object._scene = &target;
        target.roots.push_back(object._transform);
    }
    NoteHierarchyMoved();
    if (Constructing()) NoteConstructed(object);
    return object;
}

Component& SceneSystem::Attach(GameObject& object, std::unique_ptr<Component> component) {
    if (!component) throw ArgumentNullException("Value cannot be null.", "component");
    if (component->_gameObject)
        throw InvalidOperationException("The component is already attached to '" +
                                        component->_gameObject->name() + "'.");
    if (dynamic_cast<Transform*>(component.get()))
        throw InvalidOperationException("'" + object.name() + "' already has its Transform.");
    if (object._destroying)
        throw InvalidOperationException("Can't add a component to '" + object.name() +
                                        "' while it is being destroyed.");
    Component& attached = *component;
    attached._gameObject = &object;
    // Must be set before Sync: Lifecycle::Enter reads these bits to choose the pass lists the
    // component joins, and Leave reads them again to take it off, so they must not change while it
    // is enabled.
    if (const TypeInfo* type = TypeRegistry::FindFor(attached))
        attached._passes = type->overriddenCallbacks & kAllComponentPasses;
    attached.Object::SetName(object.name());
    object._components.push_back(std::move(component));
    if (Constructing())
        NoteConstructed(object);
    else
        _lifecycle.Sync(attached);
    return attached;
}

// Flags for the whole subtree are settled before SyncTree, so no callback sees a half-updated
// hierarchy. Activating an object under an inactive parent changes _activeSelf alone: RefreshTree
// still computes false for it and its descendants.
void SceneSystem::SetActive(GameObject& object, bool active) {
    if (object._activeSelf == active) return;
    object._activeSelf = active;
    Transform* parent = object.transform().parent();
    RefreshTree(object, parent ? parent->gameObject()._activeInHierarchy : true);
    _lifecycle.SyncTree(object);
}

void SceneSystem::RefreshTree(GameObject& object, bool parentActive) {
    object._activeInHierarchy = parentActive && object._activeSelf;
    for (Transform* child : object.transform()._children)
        RefreshTree(child->gameObject(), object._activeInHierarchy);
}

void SceneSystem::MoveTree(GameObject& object, SceneData* scene) {
    object._scene = scene;
    for (Transform* child : object.transform()._children) MoveTree(child->gameObject(), scene);
}

void SceneSystem::ParentChanging(Transform& transform) {
    SendToComponents(transform.gameObject(), Recipients::Awake,
                     &Component::OnBeforeTransformParentChanged);
}

// Called once transform.parent() gives the new parent. The subtree's scene and active flags are
// brought in line first, then the lifecycle, and the hierarchy callbacks come last, so they see
// the finished move. An object that becomes a root keeps its scene. An old parent being destroyed
// isn't told.
void SceneSystem::ParentChanged(Transform& transform, Transform* oldParent) {
    NoteHierarchyMoved();
    GameObject& object = transform.gameObject();
    Transform* parent = transform.parent();
    if (parent && parent->gameObject()._scene != object._scene)
        MoveTree(object, parent->gameObject()._scene);
    RefreshTree(object, parent ? parent->gameObject()._activeInHierarchy : true);
    _lifecycle.SyncTree(object);
    SendToComponents(object, Recipients::Awake, &Component::OnTransformParentChanged);
    if (oldParent && !oldParent->gameObject()._destroying)
        SendToComponents(oldParent->gameObject(), Recipients::Awake,
                         &Component::OnTransformChildrenChanged);
    if (parent)
        SendToComponents(parent->gameObject(), Recipients::Awake,
                         &Component::OnTransformChildrenChanged);
}

// Queues the request, so with no delay the object lives on until the Destruction stage. Repeated
// requests add further entries, and those left after the object is freed find an empty Ref and do
// nothing.
void SceneSystem::Destroy(Object& object, float delaySeconds) {
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        if (gameObject->_destroying) return;
        gameObject->_destroyRequested = true;
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(component)) {
            Log::Error("Can't destroy the Transform of '" + component->name() +
                           "'. Destroy its GameObject instead.",
                       component);
            return;
        }
        if (component->_destroying) return;
    } else {
        Log::Error("Destroy takes scene objects and components; " + object.ToString() +
                       " is neither.",
                   &object);
        return;
    }
    _destroyQueue.push_back({Ref<Object>(object), _runtime.clock().frameTime() + delaySeconds});
}

void SceneSystem::DestroyImmediate(Object& object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        DestroyObjectNow(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(component)) {
            Log::Error("Can't destroy the Transform of '" + component->name() +
                           "'. Destroy its GameObject instead.",
                       component);
            return;
        }
        DestroyComponentNow(*component);
    } else {
        Log::Error("DestroyImmediate takes scene objects and components; " + object.ToString() +
                       " is neither.",
                   &object);
    }
}

void SceneSystem::ProcessDestroyQueue() {
    for (int round = 0; round < kMaxRounds && !_destroyQueue.empty(); ++round) {
        // The delay is a float: 0.1f is about 0.1000000015 as a double, so a destroy asked for at
        // time 0 falls just after 0.1. The tolerance lets the frame at 0.1 carry it out rather
        // than the one after.
        const double now = _runtime.clock().frameTime() + kTimeTolerance;
        TakeDue(_destroyQueue, _dueDestroys,
                [now](const PendingDestroy& entry) { return entry.dueTime <= now; });
        if (_dueDestroys.empty()) return;
        for (auto& entry : _dueDestroys)
            if (Object* object = entry.object.Get()) DestroyImmediate(*object);
    }
}

// Works in passes over the whole subtree: mark, OnDisable, OnDestroy, then unlink and free.
// Marking first means that during the callbacks a repeated destroy of these objects returns at
// once and Attach refuses them. The reference is dead after Free, the last step.
void SceneSystem::DestroyObjectNow(GameObject& object) {
    if (object._destroying) return;
    ForEachInTree(object, [](GameObject& o) { o._destroying = true; });
    _lifecycle.SyncTree(object); // OnDisable, routines stopped
    ForEachInTree(object, [](GameObject& o) {
        // The index stays right although OnDestroy may destroy sibling components: for those up to
        // i, already marked, the call returns at once, and removing a later one shifts just the
        // entries after i.
        for (std::size_t i = 0; i < o._components.size(); ++i) {
            Component& component = *o._components[i];
            if (component._destroying) continue;
            component._destroying = true;
            if (component._awake) CallSafely(component, &Component::OnDestroy);
        }
    });

    Transform& transform = object.transform();
    Transform* parent = transform._parent;
    auto& siblings = transform.Siblings();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &transform), siblings.end());
    transform._parent = nullptr;
    if (parent && !parent->gameObject()._destroying)
        SendToComponents(parent->gameObject(), Recipients::Awake,
                         &Component::OnTransformChildrenChanged);
    Free(object);
}

void SceneSystem::Free(GameObject& object) {
    // Children first: the parent's child list stays intact while they go.
    for (Transform* child : object.transform()._children) Free(child->gameObject());
    for (auto& component : object._components) _lifecycle.Forget(*component);
    // Read after the children are gone, because freeing a child can move this object into the
    // child's slot.
    const std::size_t index = object._storeIndex;
    // Removal swaps with the last slot. Freeing slot 1 of 5 moves the object from slot 4 to slot 1
    // and updates its _storeIndex, or its own later removal would take out another object.
    if (index != _objects.size() - 1) {
        std::swap(_objects[index], _objects.back());
        _objects[index]->_storeIndex = index;
    }
    _objects.pop_back();
}

void SceneSystem::DestroyComponentNow(Component& component) {
    if (component._destroying) return;
    component._destroying = true;
    _lifecycle.Sync(component); // OnDisable
    // Still needed after Sync, which leaves a component that never started in the start queue, and
    // which does nothing at all while the object is pending in a construction batch.
    _lifecycle.Forget(component);
    if (component._awake) CallSafely(component, &Component::OnDestroy);
    auto& components = component._gameObject->_components;
    auto it = std::find_if(components.begin(), components.end(),
                           [&](const auto& owned) { return owned.get() == &component; });
    if (it != components.end()) components.erase(it);
}

// ---- batched construction ---------------------------------------------------------------

void SceneSystem::BeginConstruction() { ++_constructionDepth; }

// The flag does two jobs: Lifecycle::Sync passes over the object while it is set, and an object
// made with three components still enters _constructed once rather than four times.
void SceneSystem::NoteConstructed(GameObject& object) {
    if (object._pendingLifecycle) return;
    object._pendingLifecycle = true;
    _constructed.emplace_back(object);
}

void SceneSystem::EndConstruction() {
    if (_constructionDepth == 0 || --_constructionDepth > 0) return;
    std::vector<Ref<GameObject>> batch;
    // Taken out first, because the callbacks released below may open batches of their own and fill
    // _constructed again.
    batch.swap(_constructed);
    auto release = [this](auto& self, GameObject& object) -> void {
        object._pendingLifecycle = false;
        _lifecycle.Sync(object);
        auto& children = object.transform()._children;
        for (std::size_t i = 0; i < children.size(); ++i) self(self, children[i]->gameObject());
    };
    for (auto& ref : batch) {
        GameObject* object = ref.Get();
        if (!object || !object->_pendingLifecycle) continue;
        // Climbs through pending parents so that a parent wakes before its children, whatever
        // order they were made in. If child B was made before its parent A, B's entry releases A
        // and then B, and A's own entry is skipped because its flag is already cleared.
        GameObject* top = object;
        while (Transform* parent = top->transform()._parent) {
            if (!parent->gameObject()._pendingLifecycle) break;
            top = &parent->gameObject();
        }
        release(release, *top);
    }
}

// ---- scenes -----------------------------------------------------------------------------

SceneData* SceneSystem::FindScene(int handle) const {
    // Handles count from 1: handle 1 is _scenes[0], and 0, a default Scene, finds nothing.
    // Unloading keeps the record, so an old handle still gives the name and path.
    if (handle <= 0 || handle > int(_scenes.size())) return nullptr;
    return _scenes[std::size_t(handle - 1)].get();
}

SceneData& SceneSystem::NewScene(std::string path, std::string name, int buildIndex) {
    auto scene = std::make_unique<SceneData>();
    scene->handle = int(_scenes.size()) + 1;
    scene->path = std::move(path);
    scene->name = std::move(name);
    scene->buildIndex = buildIndex;
    _scenes.push_back(std::move(scene));
    return *_scenes.back();
}

// Where a root without a given scene goes: the scene being built, else the active one, else a new
// loaded "Untitled" scene. Making that one active lets the next root join it instead of creating
// another.
SceneData& SceneSystem::TargetScene() {
    if (_building) return *_building;
    if (_active) return *_active;
    SceneData& scene = NewScene("", "Untitled", -1);
    scene.state = SceneData::State::Loaded;
    _loaded.push_back(&scene);
    NoteHierarchyMoved();
    ChangeActiveScene(&scene);
    return scene;
}

// Made on first use and left out of _loaded, so a Single load passes it by; the kept flag makes
// Unload, RequestUnload and SetActiveScene refuse it as well.
SceneData& SceneSystem::KeptScene() {
    if (!_kept) {
        _kept = &NewScene("", "DontDestroyOnLoad", -1);
        _kept->state = SceneData::State::Loaded;
        _kept->kept = true;
    }
    return *_kept;
}

Scene SceneSystem::AssetScene() {
    if (!_assets) {
        _assets = &NewScene("", "Assets", -1);
        _assets->state = SceneData::State::Loaded;
        _assets->dormant = true;
    }
    return Scene(_assets->handle);
}

void SceneSystem::KeepAcrossLoads(GameObject& object) {
    Transform& transform = object.transform();
    if (transform._parent) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root "
                     "GameObjects.",
                     &object);
        return;
    }
    SceneData& kept = KeptScene();
    if (object._scene == &kept || object._scene->dormant) return;
    auto& roots = object._scene->roots;
    roots.erase(std::remove(roots.begin(), roots.end(), &transform), roots.end());
    kept.roots.push_back(&transform);
    NoteHierarchyMoved();
    MoveTree(object, &kept);
}

namespace {
void LogNotInBuild(const std::string& path) {
    Log::Error("Scene '" + path +
               "' couldn't be loaded because it is not in the build list. Add its path to the "
               "build list (assets/build.json) or load it by a listed path.");
}
} // namespace

Scene SceneSystem::RequestLoad(const std::string& path, LoadSceneMode mode, bool async,
                               std::shared_ptr<AsyncOperation>* operation) {
    // Handed out before the path is resolved, so a caller gets an operation even for an unlisted
    // path, and finds it already completed.
    auto pending = std::make_shared<AsyncOperation>();
    if (operation) *operation = pending;
    int index = BuildSettings::Resolve(path);
    if (index < 0) {
        LogNotInBuild(path);
        pending->Complete();
        return Scene();
    }
    std::string resolved = BuildSettings::GetScenePathByBuildIndex(index);
    SceneData& scene = NewScene(resolved, BuildSettings::SceneNameFromPath(resolved), index);
    const std::uint64_t frame = _runtime.clock().frameCount();
    // A plain load is due in the current frame and an async one in the next: requested in frame
    // 10, they are due at 10 and 11.
    _sceneOps.push_back(
        {PendingSceneOp::Kind::Load, &scene, mode, frame + (async ? 1 : 0), pending});
    return Scene(scene.handle);
}

Scene SceneSystem::LoadImmediately(const std::string& path, LoadSceneMode mode) {
    int index = BuildSettings::Resolve(path);
    if (index < 0) {
        LogNotInBuild(path);
        return Scene();
    }
    std::string resolved = BuildSettings::GetScenePathByBuildIndex(index);
    SceneData& scene = NewScene(resolved, BuildSettings::SceneNameFromPath(resolved), index);
    CompleteLoad(scene, mode);
    return Scene(scene.handle);
}

void SceneSystem::CompleteLoad(SceneData& scene, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        std::vector<SceneData*> others = _loaded;
        for (SceneData* other : others) Unload(*other);
    }
    scene.state = SceneData::State::Loaded;
    _loaded.push_back(&scene);
    NoteHierarchyMoved();

    BeginConstruction();
    // Saved and restored, since a loader can itself load a scene immediately, and later roots of
    // the outer scene must still land there.
    SceneData* outer = _building;
    _building = &scene;
    if (_contentLoader) {
        Scene handle(scene.handle);
        if (!Guarded("A scene content loader", [&] { _contentLoader(handle); }))
            Log::Error("Scene '" + scene.path +
                       "' was not built completely; it keeps the objects made before the error.");
    }
    _building = outer;
    // Comes before EndConstruction so that after a Single load the new objects' Awake and OnEnable
    // already find this scene active. An Additive load takes over just when no scene is active.
    if (!_active || mode == LoadSceneMode::Single) ChangeActiveScene(&scene);
    EndConstruction(); // Awake and OnEnable for the new objects

    Guarded("A sceneLoaded handler", [&] { sceneLoaded.Invoke(Scene(scene.handle), mode); });
}

void SceneSystem::Unload(SceneData& scene) {
    if (scene.state != SceneData::State::Loaded || scene.kept) return;
    _loaded.erase(std::remove(_loaded.begin(), _loaded.end(), &scene), _loaded.end());
    // A replacement is chosen before the objects go, so roots that OnDestroy makes land in another
    // scene if one is left.
    if (_active == &scene) {
        _active = nullptr;
        if (!_loaded.empty()) ChangeActiveScene(_loaded.front());
    }
    std::vector<Ref<GameObject>> roots;
    for (Transform* root : scene.roots) roots.emplace_back(root->gameObject());
    for (auto& ref : roots)
        if (GameObject* object = ref.Get()) DestroyObjectNow(*object);
    // The state changes after the objects are gone, so OnDestroy callbacks can still ask this
    // scene for its roots, and before the event, whose handlers find it unloaded.
    scene.state = SceneData::State::Unloaded;
    Guarded("A sceneUnloaded handler", [&] { sceneUnloaded.Invoke(Scene(scene.handle)); });
}

std::shared_ptr<AsyncOperation> SceneSystem::RequestUnload(Scene scene) {
    SceneData* data = FindScene(scene.handle());
    if (!data || data->state != SceneData::State::Loaded || data->kept || data->dormant) {
        Log::Error("Scene '" + (data ? data->path : std::string()) +
                   "' can't be unloaded because it is not loaded.");
        return AsyncOperation::Done();
    }
    for (const auto& op : _sceneOps)
        if (op.kind == PendingSceneOp::Kind::Unload && op.scene == data) return op.operation;
    if (_loaded.size() == 1) {
        Log::Error("Unloading the last loaded scene ('" + data->path +
                   "') is not supported; load another scene first.");
        return AsyncOperation::Done();
    }
    auto pending = std::make_shared<AsyncOperation>();
    _sceneOps.push_back({PendingSceneOp::Kind::Unload, data, LoadSceneMode::Additive,
                         _runtime.clock().frameCount(), pending});
    return pending;
}

void SceneSystem::ProcessSceneOps() {
    for (int round = 0; round < kMaxRounds && !_sceneOps.empty(); ++round) {
        const std::uint64_t frame = _runtime.clock().frameCount();
        TakeDue(_sceneOps, _dueSceneOps,
                [frame](const PendingSceneOp& op) { return op.dueFrame <= frame; });
        if (_dueSceneOps.empty()) return;
        for (auto& op : _dueSceneOps) {
            if (op.kind == PendingSceneOp::Kind::Load) {
                if (op.scene->state == SceneData::State::Loading) CompleteLoad(*op.scene, op.mode);
            } else if (_loaded.size() > 1) {
                Unload(*op.scene);
            } else if (op.scene->state == SceneData::State::Loaded) {
                // RequestUnload's check isn't enough: with two scenes loaded, both may be asked to
                // unload in one frame. The first goes, and the second ends up here and stays
                // loaded.
                Log::Error("Unloading the last loaded scene ('" + op.scene->path +
                           "') is not supported; load another scene first.");
            }
            // Completed even when the op was refused or no longer applied, so that whoever waits
            // on it isn't left waiting.
            Guarded("An operation's completed handler", [&] { op.operation->Complete(); });
        }
    }
}

Scene SceneSystem::ActiveScene() { return _active ? Scene(_active->handle) : Scene(); }

bool SceneSystem::SetActiveScene(Scene scene) {
    SceneData* data = FindScene(scene.handle());
    if (!data || data->state != SceneData::State::Loaded || data->kept || data->dormant)
        return false;
    if (data != _active) ChangeActiveScene(data);
    return true;
}

void SceneSystem::ChangeActiveScene(SceneData* scene) {
    // Taken from _lastActive because Unload may have cleared _active. Replacing scene 1, the one
    // scene loaded, by scene 2 with a Single load raises the event with 1 as the previous scene,
    // not with an invalid one.
    Scene previous = _lastActive;
    _active = scene;
    _lastActive = Scene(scene->handle);
    Guarded("An activeSceneChanged handler",
            [&] { activeSceneChanged.Invoke(previous, Scene(scene->handle)); });
}

void SceneSystem::Broadcast(void (*deliver)(Component&, bool), bool value) {
    // Collected first, as callbacks may create, destroy or disable objects, which would disturb a
    // walk of the hierarchy. The Refs and the second check then skip components that have gone or
    // been disabled since.
    std::vector<Ref<Component>> recipients;
    VisitObjects(false, [&](GameObject& object) {
        for (auto& component : object._components)
            if (component->isActiveAndEnabled() && component->_awake)
                recipients.emplace_back(*component);
    });
    for (auto& ref : recipients)
        if (Component* component = ref.Get())
            if (component->isActiveAndEnabled()) deliver(*component, value);
}

} // namespace engine
