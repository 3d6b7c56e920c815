#pragma once
// The registry of the four tween engines, one per update type, on the scene object
// "tween_engine" that start-up creates and keeps across scene loads. Tweens reach their engine
// through GetEngine when they are pushed.
#include "engine/scene/GameObject.h"
#include "korvane/Tweening/ITweenEngine.h"

#include <utility>
#include <vector>

namespace korvane::Tweening {

class TweeningProjectSettings;

class TweenEngines {
public:
    static constexpr const char* ENGINE_OBJECT_NAME = "tween_engine";

    // Start-up hook before the first scene loads: creates "tween_engine" with the frame,
    // fixed-step, late-frame and segmented engines, sized by the "Tweening" settings.
    static void InitRuntimeEngines();

    // Throws KeyNotFoundException when no engine serves the update type.
    static ITweenEngine& GetEngine(UpdateType updateType);
    // Frame, FixedStep, LateFrame, Segmented: the order of registration.
    static std::vector<ITweenEngine*> EnumerateEngines();
    static void StopAllTweens(bool invokeCallbacks);

    // Adds an engine of type T to parent, initialises it and registers it under its update type;
    // a second engine for one update type throws ArgumentException.
    template <class T> static T& CreateEngine(engine::GameObject& parent, int maxCapacity) {
        T& created = parent.AddComponent<T>();
        created.Init(maxCapacity);
        Register(created);
        return created;
    }

    // An engine that is being destroyed leaves the registry.
    static void Unregister(ITweenEngine& engine);
    // The loaded "Tweening" settings, or the defaults when none was loaded.
    static const TweeningProjectSettings& Settings();

private:
    static void Register(ITweenEngine& engine);
    static std::vector<std::pair<UpdateType, ITweenEngine*>>& updateTypeToEngine();
};

} // namespace korvane::Tweening
