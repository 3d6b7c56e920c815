#pragma once
// Delivers the lifecycle callbacks of one run's components and runs the per-frame passes over
// them. Sync() is the single place that compares a component's state (object active in the
// hierarchy, enabled, being destroyed) with the callbacks it has had, and delivers what is
// missing: Awake, OnEnable or OnDisable. Each pass has its own list of the enabled components
// whose type overrides the pass's callback (ComponentPasses.h), so idle components cost nothing
// per frame. The lists tolerate changes while walked (SafeList) and reuse their storage, so a
// frame allocates nothing once they have grown.
#include "engine/loop/SafeList.h"
#include "engine/scene/ComponentPasses.h"

#include <array>
#include <cstddef>
#include <utility>

namespace engine {

class Component;
class GameObject;
class RoutineScheduler;

class Lifecycle {
public:
    explicit Lifecycle(RoutineScheduler& routines);

    // Brings one component, one object's components, or a whole subtree (parents first) in line.
    void Sync(Component& component);
    void Sync(GameObject& object);
    void SyncTree(GameObject& root);
    // Before a component is freed: takes it off every list.
    void Forget(Component& component);

    // Start for components enabled but not started yet, repeated for components that appear
    // meanwhile.
    void RunStart();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunGUI();

    // Enabled components (OnEnable delivered, OnDisable not yet).
    std::size_t enabledCount() const { return _enabledCount; }
    // Enabled components that a pass walks.
    std::size_t PassCount(ComponentPass pass) const { return _passes[std::size_t(pass)].count(); }

private:
    struct ByExecutionOrder {
        bool operator()(const Component* a, const Component* b) const;
        // The same order as a key, read once when a component joins a list.
        std::pair<int, int> Key(const Component* component) const;
    };
    using PassList = SafeList<Component*, ByExecutionOrder>;

    static bool IsTransform(const Component& component);
    void Enter(Component& component);
    void Leave(Component& component);
    void RunPass(ComponentPass pass, void (Component::*callback)());

    RoutineScheduler& _routines;
    std::array<PassList, kComponentPassCount>
        _passes; // per pass: enabled components that take part
    std::size_t _enabledCount = 0;
    PassList _startQueue;
};

} // namespace engine
