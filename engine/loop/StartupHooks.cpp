#include "engine/loop/StartupHooks.h"

#include "engine/core/ExceptionLog.h"

namespace engine {

namespace {
// A function-local list: hooks register from static initialisers of other libraries, which may
// run before this file's own statics are made.
std::vector<StartupHooks::Hook>& Registry() {
    static std::vector<StartupHooks::Hook> hooks;
    return hooks;
}
} // namespace

const char* StartupPhaseName(StartupPhase phase) {
    switch (phase) {
    case StartupPhase::AfterAssembliesLoaded:
        return "AfterAssembliesLoaded";
    case StartupPhase::BeforeSceneLoad:
        return "BeforeSceneLoad";
    case StartupPhase::AfterSceneLoad:
        return "AfterSceneLoad";
    }
    return "Unknown";
}

bool StartupHooks::Register(StartupPhase phase, std::string name, void (*function)()) {
    Registry().push_back({phase, std::move(name), function});
    return true;
}

void StartupHooks::Run(StartupPhase phase) {
    // Hooks don't depend on one another, so one that fails is reported and the others still run,
    // as the engine does with any exception that reaches it.
    for (const Hook& hook : Hooks(phase)) {
        try {
            hook.function();
        } catch (...) {
            LogCurrentException(nullptr, "Start-up hook " + hook.name + " (" +
                                             StartupPhaseName(phase) + ")");
        }
    }
}

std::vector<StartupHooks::Hook> StartupHooks::Hooks(StartupPhase phase) {
    std::vector<Hook> result;
    for (const Hook& hook : Registry())
        if (hook.phase == phase) result.push_back(hook);
    return result;
}

} // namespace engine
