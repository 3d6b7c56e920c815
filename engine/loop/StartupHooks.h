#pragma once
// Functions that run once at start-up, in three phases: after the libraries are loaded, before
// the first scene loads, after it has loaded (before any of its components starts). Register
// from a static initialiser with ENGINE_STARTUP_HOOK; the application boot calls Run(phase).
// Within a phase hooks run in registration order, which callers must not rely on.
#include <string>
#include <vector>

namespace engine {

enum class StartupPhase { AfterAssembliesLoaded, BeforeSceneLoad, AfterSceneLoad };

const char* StartupPhaseName(StartupPhase phase);

class StartupHooks {
public:
    struct Hook {
        StartupPhase phase;
        std::string name; // the function as written at registration, for the log
        void (*function)();
    };

    // Returns true so that a static initialiser can call it.
    static bool Register(StartupPhase phase, std::string name, void (*function)());
    // Runs the phase's hooks. An exception from a hook is logged as an error naming the hook and
    // its message; the other hooks of the phase still run.
    static void Run(StartupPhase phase);
    static std::vector<Hook> Hooks(StartupPhase phase);
};

} // namespace engine

// ENGINE_STARTUP_HOOK(AfterAssembliesLoaded, korvane::Tweening::Easing::FillAllEasingFunctions)
#define ENGINE_STARTUP_HOOK(phase, function) ENGINE_STARTUP_HOOK_AT(phase, function, __COUNTER__)
#define ENGINE_STARTUP_HOOK_AT(phase, function, n) ENGINE_STARTUP_HOOK_NAMED(phase, function, n)
#define ENGINE_STARTUP_HOOK_NAMED(phase, function, n)                                              \
    [[maybe_unused]] static const bool engineStartupHook_##n =                                     \
        ::engine::StartupHooks::Register(::engine::StartupPhase::phase, #function, &function)
