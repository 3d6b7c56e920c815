#pragma once
// One run of the engine: owns the clock, the frame loop and the routine scheduler, and the state
// that higher layers attach to it (the scene layer keeps its objects and scenes here). Exactly one
// runtime is current at a time; static facades (Time, Scenes, Application) talk to it. Tests make
// a fresh one per test. Destroying it tears everything down in a fixed order: the attached
// extensions shut down newest first (the scene layer destroys every object, with OnDisable and
// OnDestroy), then routines are stopped and the stage hooks cleared.
#include "engine/core/Exception.h"
#include "engine/loop/Clock.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/RoutineScheduler.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Runtime;

// State a higher layer keeps per run. Made on first use by Runtime::Extension<T>() with a
// constructor taking Runtime&.
class RuntimeExtension {
public:
    virtual ~RuntimeExtension() = default;
    // Called at tear-down, newest extension first, while every extension still exists.
    virtual void Shutdown() {}
};

struct RuntimeOptions {
    // Deterministic mode: every FrameLoop::Step() advances by this many seconds (--fixed-dt).
    std::optional<double> fixedFrameTime;
    double fixedDeltaTime = 0.02;
};

class Runtime {
public:
    // Throws InvalidOperationException when another runtime is current.
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Throws InvalidOperationException when no runtime exists.
    static Runtime& Current();
    static Runtime* CurrentOrNull();

    Clock& clock() { return _clock; }
    FrameLoop& loop() { return _loop; }
    RoutineScheduler& routines() { return _routines; }

    template <class T> T& Extension() {
        const std::size_t slot = SlotOf<T>();
        if (slot >= _extensionSlots.size()) _extensionSlots.resize(slot + 1, nullptr);
        if (!_extensionSlots[slot]) {
            if (_shuttingDown)
                throw InvalidOperationException("The engine runtime is shutting down.");
            auto extension = std::make_unique<T>(*this);
            _extensionSlots[slot] = extension.get();
            _extensions.push_back(std::move(extension));
        }
        return static_cast<T&>(*_extensionSlots[slot]);
    }
    template <class T> T* ExtensionOrNull() const {
        const std::size_t slot = SlotOf<T>();
        return slot < _extensionSlots.size() ? static_cast<T*>(_extensionSlots[slot]) : nullptr;
    }

    // Tears the run down (see above); the destructor calls it. Idempotent.
    void Shutdown();
    bool ShuttingDown() const { return _shuttingDown; }

private:
    static std::size_t NextSlot();
    template <class T> static std::size_t SlotOf() {
        static const std::size_t slot = NextSlot();
        return slot;
    }

    Clock _clock;
    FrameLoop _loop;
    RoutineScheduler _routines;
    std::vector<std::unique_ptr<RuntimeExtension>> _extensions;
    std::vector<RuntimeExtension*> _extensionSlots;
    bool _shuttingDown = false;
};

} // namespace engine
