#pragma once
// A component that writes every callback it receives into a shared journal as "name.Callback",
// for tests that check which callbacks ran and in what order. Optional hooks let a test act
// inside a callback (throw, add a component, destroy something).
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::test {

using Journal = std::vector<std::string>;

// Base for fixtures whose probes write into a journal: list it before WorldTest, so that the
// journal outlives the objects that the world's tear-down destroys.
struct JournalFixture {
    Journal journal;
};

class Probe : public Component {
public:
    explicit Probe(Journal& journal, int executionOrder = 0)
        : _journal(&journal), _executionOrder(executionOrder) {}

    std::function<void()> onAwake, onStart, onUpdate, onEnable, onDisable, onDestroy;

    int ExecutionOrder() const override { return _executionOrder; }

    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable", onEnable); }
    void Start() override { Record("Start", onStart); }
    void Update() override { Record("Update", onUpdate); }
    void LateUpdate() override { Record("LateUpdate", {}); }
    void FixedUpdate() override { Record("FixedUpdate", {}); }
    void OnGUI() override { Record("OnGUI", {}); }
    void OnDisable() override { Record("OnDisable", onDisable); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }
    void OnApplicationFocus(bool focus) override {
        Record(focus ? "Focus(true)" : "Focus(false)", {});
    }
    void OnApplicationPause(bool paused) override {
        Record(paused ? "Pause(true)" : "Pause(false)", {});
    }
    void OnApplicationQuit() override { Record("Quit", {}); }
    void OnBeforeTransformParentChanged() override { Record("BeforeParentChanged", {}); }
    void OnTransformParentChanged() override { Record("ParentChanged", {}); }
    void OnTransformChildrenChanged() override { Record("ChildrenChanged", {}); }

    // Leaves FixedUpdate, LateUpdate and OnGUI out of the journal (most tests only care about the
    // rest).
    bool recordAllPasses = false;

private:
    void Record(const char* callback, const std::function<void()>& action) {
        std::string entry = callback;
        bool pass = entry == "FixedUpdate" || entry == "LateUpdate" || entry == "OnGUI";
        if (!pass || recordAllPasses) _journal->push_back(name() + "." + entry);
        if (action) action();
    }

    Journal* _journal;
    int _executionOrder;
};

} // namespace engine::test
