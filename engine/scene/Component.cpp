/*
 * Connects a component to its object, the lifecycle and the routine scheduler. _enabled holds what
 * was asked for, while _enabledState, which isActiveAndEnabled reads, tells whether OnEnable was
 * delivered. Members that need the object go through gameObject(), which throws before attachment.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/loop/Runtime.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

GameObject& Component::gameObject() const {
    if (!_gameObject)
        throw InvalidOperationException("The " + typeName() +
                                        " is not attached to a GameObject yet; use Awake instead "
                                        "of the constructor.");
    return *_gameObject;
}

Transform& Component::transform() const { return gameObject().transform(); }

void Component::SetEnabled(bool enabled) {
    if (!CanBeDisabled()) {
        Log::Warning("A " + typeName() + " can't be disabled.", this);
        return;
    }
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before attachment only the flag is stored; there is no object whose state could call for a
    // callback.
    if (!_gameObject) return;
    if (SceneSystem* system = SceneSystem::CurrentOrNull()) system->lifecycle().Sync(*this);
}

bool Component::isActiveAndEnabled() const {
    if (!CanBeDisabled()) return _gameObject && _gameObject->activeInHierarchy();
    return _enabledState;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    GameObject& object = gameObject();
    // _destroying covers a component that is destroyed alone while its object keeps running.
    if (!object.runsComponents() || _destroying) {
        Log::Error("Coroutine couldn't be started because the game object '" + object.name() +
                       "' is inactive!",
                   this);
        return {};
    }
    // Set before Start, because the routine runs at once up to its first wait and may itself call
    // StopAllCoroutines, which clears the flag.
    _hostsRoutines = true;
    return Runtime::Current().routines().Start(
        std::move(routine), RoutineHost{this, [this] { return _gameObject->runsComponents(); }});
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    Runtime::Current().routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    _hostsRoutines = false;
    Runtime::Current().routines().StopAll(this);
}

void Component::SetName(std::string name) {
    if (_gameObject)
        _gameObject->SetName(std::move(name));
    else
        Object::SetName(std::move(name));
}

} // namespace engine
