#include "engine/scene/Lifecycle.h"

#include "engine/loop/RoutineScheduler.h"
#include "engine/scene/ComponentCall.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Start callbacks that create components whose Start also creates components could go on for
// ever; past this many rounds in one frame the rest wait for the next frame.
constexpr int kMaxStartRounds = 64;

} // namespace

// An object's one Transform is the one it points at (a second can't be attached), which is much
// cheaper to ask than a dynamic_cast: every activation asks it of every component, and a cast
// between shared libraries compares type names.
inline bool Lifecycle::IsTransform(const Component& component) {
    return component._gameObject && &component == component._gameObject->_transform;
}

bool Lifecycle::ByExecutionOrder::operator()(const Component* a, const Component* b) const {
    return Key(a) < Key(b);
}

std::pair<int, int> Lifecycle::ByExecutionOrder::Key(const Component* component) const {
    return {component->_executionOrder, component->GetInstanceID()};
}

Lifecycle::Lifecycle(RoutineScheduler& routines) : _routines(routines) {}

void Lifecycle::Sync(Component& component) {
    if (IsTransform(component)) return;
    GameObject& object = *component._gameObject;
    if (object._pendingLifecycle) return;
    // Asked once, and again only after Awake, the one callback here that may change it.
    bool active = object.runsComponents();

    if (!active && component._hostsRoutines) {
        component._hostsRoutines = false;
        _routines.StopAll(&component);
    }
    if (active && !component._awake && !component._destroying) {
        component._awake = true;
        CallSafely(component, &Component::Awake);
        active = object.runsComponents();
    }
    const bool wantEnabled =
        active && component._enabled && !component._destroying && component._awake;
    if (wantEnabled && !component._enabledState) {
        component._enabledState = true;
        component._executionOrder = component.ExecutionOrder();
        Enter(component);
        if (!component._started && !component._queuedForStart) {
            component._queuedForStart = true;
            _startQueue.Add(&component);
        }
        CallSafely(component, &Component::OnEnable);
    } else if (!wantEnabled && component._enabledState) {
        component._enabledState = false;
        Leave(component);
        CallSafely(component, &Component::OnDisable);
    }
}

void Lifecycle::Enter(Component& component) {
    ++_enabledCount;
    for (int pass = 0; pass < kComponentPassCount; ++pass)
        if (component._passes & PassBit(ComponentPass(pass)))
            _passes[std::size_t(pass)].Add(&component);
}

void Lifecycle::Leave(Component& component) {
    --_enabledCount;
    for (int pass = 0; pass < kComponentPassCount; ++pass)
        if (component._passes & PassBit(ComponentPass(pass)))
            _passes[std::size_t(pass)].Remove(&component);
}

void Lifecycle::Sync(GameObject& object) {
    if (object._pendingLifecycle) return;
    // Callbacks may add components (they sync themselves) or destroy some; re-read the size.
    for (std::size_t i = 0; i < object._components.size(); ++i) Sync(*object._components[i]);
}

void Lifecycle::SyncTree(GameObject& root) {
    Sync(root);
    Transform& transform = root.transform();
    for (std::size_t i = 0; i < transform._children.size(); ++i)
        SyncTree(transform._children[i]->gameObject());
}

void Lifecycle::Forget(Component& component) {
    if (component._hostsRoutines) {
        component._hostsRoutines = false;
        _routines.StopAll(&component);
    }
    if (component._enabledState) {
        component._enabledState = false;
        Leave(component);
    }
    if (component._queuedForStart) {
        component._queuedForStart = false;
        _startQueue.Remove(&component);
    }
}

void Lifecycle::RunStart() {
    for (int round = 0; round < kMaxStartRounds; ++round) {
        bool more = _startQueue.Drain([](Component* component) {
            component->_queuedForStart = false;
            if (!component->_enabledState || component->_started) return;
            component->_started = true;
            CallSafely(*component, &Component::Start);
        });
        if (!more) return;
    }
}

void Lifecycle::RunPass(ComponentPass pass, void (Component::*callback)()) {
    _passes[std::size_t(pass)].Walk([&](Component* component) {
        if (component->_started) CallSafely(*component, callback);
    });
}

void Lifecycle::RunFixedUpdate() { RunPass(ComponentPass::FixedUpdate, &Component::FixedUpdate); }
void Lifecycle::RunUpdate() { RunPass(ComponentPass::Update, &Component::Update); }
void Lifecycle::RunLateUpdate() { RunPass(ComponentPass::LateUpdate, &Component::LateUpdate); }
void Lifecycle::RunGUI() { RunPass(ComponentPass::GUI, &Component::OnGUI); }

} // namespace engine
