#pragma once
// Delivers the lifecycle callbacks of one run's components and runs the per-frame passes over
// them. Sync() is the single place that compares a component's state (object active in the
// hierarchy, enabled, being destroyed) with the callbacks it has had, and delivers what is
// missing: Awake, OnEnable or OnDisable. Passes walk lists that tolerate changes (SafeList) and
// reuse their storage, so a frame allocates nothing once the lists have grown.
#include "engine/loop/SafeList.h"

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

    std::size_t EnabledCount() const { return _enabled.Count(); }

private:
    struct ByExecutionOrder {
        bool operator()(const Component* a, const Component* b) const;
    };
    template <class Callback> void RunStarted(Callback callback);

    RoutineScheduler& _routines;
    SafeList<Component*, ByExecutionOrder> _enabled; // OnEnable delivered
    SafeList<Component*, ByExecutionOrder> _startQueue;
};

} // namespace engine
