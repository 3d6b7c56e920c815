#pragma once
// A behaviour attached to a scene object. The object owns its components; refer to one you do
// not own with Ref<T>. The engine calls the virtual callbacks below with the usual lifecycle:
// Awake once when the object is first active in the hierarchy (at once when added to an active
// object), OnEnable after Awake and on every enable, Start once before the first FixedUpdate or
// Update (only while enabled), OnDisable on disable, deactivation and before destruction,
// OnDestroy once (only if Awake ran). Passes run components by ExecutionOrder(), then creation
// order. Don't do work in constructors: the component is not attached yet.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/loop/RoutineHandle.h"
#include "engine/scene/ComponentPasses.h"

#include <string>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;

    GameObject& gameObject() const;
    Transform& transform() const;
    // Whether the component has been attached to an object yet.
    bool IsAttached() const { return _gameObject != nullptr; }

    bool enabled() const { return _enabled; }
    // Runs OnEnable / OnDisable when this changes whether the component is active and enabled.
    // A Transform can't be disabled (logged, ignored).
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Lower runs first in every pass; ties go by creation order. Read once, when the component is
    // first enabled, so it must not change.
    virtual int ExecutionOrder() const { return 0; }

    // Runs the routine at once up to its first wait, then resumes it from the frame loop until it
    // ends, is stopped, or this component's object is deactivated or destroyed (disabling the
    // component alone does not stop it). On an inactive object nothing runs and an error is
    // logged. Exceptions escaping the routine are logged with this component as context.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Shortcuts to the same queries on gameObject() (defined in GameObject.h).
    template <class T> T* GetComponent() const;
    template <class T> bool TryGetComponent(T*& component) const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    // A component is named after its object: this renames the object and all its components.
    void SetName(std::string name);

    // Callbacks, called by the engine (through CallSafely, so an exception is logged and the
    // frame goes on). Empty by default.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnGUI() {}
    // Just before the object moves to another parent (its old parent still in place), then just
    // after.
    virtual void OnBeforeTransformParentChanged() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}

    // The passes a type T takes part in; the type registry asks once per registered type.
    template <class T> static constexpr ComponentPassSet OverriddenCallbacks() {
        return PassesOverriddenBy<T>();
    }

    // Lifecycle state, for systems that dispatch callbacks of their own.
    bool AwakeCalled() const { return _awake; }
    bool HasStarted() const { return _started; }
    // True from the moment destruction begins (OnDisable / OnDestroy running) until it is freed.
    bool IsDestroying() const { return _destroying; }

protected:
    // Transform refuses to be disabled.
    virtual bool CanBeDisabled() const { return true; }

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class SceneSystem;

    GameObject* _gameObject = nullptr;
    int _executionOrder = 0;
    ComponentPassSet _passes = kAllComponentPasses; // from the registered type, set on attaching
    bool _enabled = true;
    bool _awake = false;
    bool _enabledState = false; // OnEnable delivered, OnDisable not yet
    bool _started = false;
    bool _queuedForStart = false;
    bool _hostsRoutines = false; // a routine was started on it since it last stopped them all
    bool _destroying = false;
};

} // namespace engine

#include "engine/scene/GameObject.h"
