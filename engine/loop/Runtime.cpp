/*
 * Binds a clock, a frame loop, a routine scheduler and extensions into one run, and keeps that run
 * as the single current one. The constructor hooks the scheduler into the loop's stages; Shutdown
 * ends the extensions, the routines and the hooks in that order, and the destructor calls it
 * before destroying the extensions.
 */
#include "engine/loop/Runtime.h"

#include "engine/core/Exception.h"

#include <atomic>

namespace engine {

namespace {
Runtime* current = nullptr;
} // namespace

std::size_t Runtime::NextSlot() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1);
}

Runtime::Runtime(RuntimeOptions options) : _loop(_clock), _routines(_clock) {
    if (current)
        throw InvalidOperationException(
            "An engine runtime is already running; tear it down before making another.");
    _clock.SetFixedDeltaTime(options.fixedDeltaTime);
    _loop.SetFixedFrameTime(options.fixedFrameTime);
    for (FrameStage stage :
         {FrameStage::FixedRoutines, FrameStage::Routines, FrameStage::EndOfFrame})
        _loop.Hook(stage).Add([this, stage] { _routines.Resume(stage); });
    // Set last, so that a constructor that throws, say for a fixed frame time of zero, leaves no
    // pointer to a dead runtime.
    current = this;
}

Runtime::~Runtime() {
    Shutdown();
    _extensionSlots.clear();
    while (!_extensions.empty()) _extensions.pop_back();
    // Cleared only now, so extensions can still reach Current() while they are destroyed.
    if (current == this) current = nullptr;
}

Runtime& Runtime::Current() {
    if (!current)
        throw InvalidOperationException(
            "No engine runtime is running. Create an engine::Runtime first (tests: "
            "engine::test::World).");
    return *current;
}

Runtime* Runtime::CurrentOrNull() { return current; }

void Runtime::Shutdown() {
    // An explicit call followed by the destructor's must run the steps only once.
    if (_shuttingDown) return;
    _shuttingDown = true;
    // Last added goes first, while the extensions added before it have not yet been shut down.
    for (auto it = _extensions.rbegin(); it != _extensions.rend(); ++it) (*it)->Shutdown();
    _routines.StopEverything();
    _loop.ClearHooks();
}

} // namespace engine
