/*
 * Holds an animator's parameter values and steps its controller's state machine through the
 * playback. Lookups by id go through values(), which merges the controller's parameters with the
 * animator's own declarations on demand and rebuilds the list when the controller or its version
 * changes. Setters then pass through Set, which raises parameterChanged. Enabling joins the
 * AnimatorSystem; disabling leaves it and resets the playback but not the values.
 */
#include "engine/render/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/AnimatorSystem.h"

#include <algorithm>

ENGINE_REGISTER_TYPE(engine::Animator, engine::Component, "Animator", "engine.Animator", "engine");

namespace engine {

int Animator::StringToHash(std::string_view name) { return StringHash(name); }

namespace {
// Each kind of value is stored as one float, so ints are exact up to 16,777,216 in magnitude. A
// trigger has no declared default and starts unset.
float DefaultOf(const AnimatorControllerParameter& parameter) {
    switch (parameter.type) {
    case AnimatorControllerParameterType::Float:
        return parameter.defaultFloat;
    case AnimatorControllerParameterType::Int:
        return float(parameter.defaultInt);
    case AnimatorControllerParameterType::Bool:
        return parameter.defaultBool ? 1.0f : 0.0f;
    case AnimatorControllerParameterType::Trigger:
        return 0;
    }
    return 0;
}
} // namespace

const std::vector<Animator::Value>& Animator::values() const {
    const AnimatorController* controller = runtimeAnimatorController();
    // The flag covers what the other two checks cannot see: the same controller assigned again, or
    // declarations reloaded from data. The stored controller pointer is only compared, not
    // followed.
    if (_valuesOutdated || _valuesController != controller ||
        (controller && _valuesControllerVersion != controller->version())) {
        // The same controller, changed in code: what it still declares keeps its value.
        std::vector<Value> kept;
        // After an assignment or a reload nothing is kept, so the parameters start from their
        // defaults.
        if (!_valuesOutdated && _valuesController == controller) kept.swap(_values);
        _values.clear();
        // The list was just emptied, so the loop at the end has to go through the animator's own
        // declarations again.
        _ownDeclarationsRead = 0;
        _valuesOutdated = false;
        _valuesController = controller;
        _valuesControllerVersion = controller ? controller->version() : 0;
        // No duplicate check here, unlike below: leaving an entry out would shift the later ones
        // away from the indices conditions use.
        if (controller)
            for (const auto& parameter : controller->parameters)
                _values.push_back({StringToHash(parameter.name), parameter.type,
                                   DefaultOf(parameter), parameter.name});
        // Hash and type must both match, so a parameter changed from Int to Float takes its new
        // default.
        for (Value& value : _values)
            for (const Value& old : kept)
                if (old.hash == value.hash && old.type == value.type) value.number = old.number;
    }
    // Continues where the previous call stopped: with two declarations read and a third added,
    // only the third is handled and existing values stay untouched.
    for (; _ownDeclarationsRead < _parameters.size(); ++_ownDeclarationsRead) {
        const AnimatorControllerParameter& parameter = _parameters[_ownDeclarationsRead];
        const int hash = StringToHash(parameter.name);
        // The type is ignored here, so a controller parameter wins over an own declaration of the
        // same name even when their types differ.
        const bool known = std::any_of(_values.begin(), _values.end(),
                                       [&](const Value& value) { return value.hash == hash; });
        if (!known) _values.push_back({hash, parameter.type, DefaultOf(parameter), parameter.name});
    }
    return _values;
}

// Only records the declaration; the next call of values() gives it a value. parameterChanged is
// not raised for it.
void Animator::AddParameter(AnimatorControllerParameter parameter) {
    _parameters.push_back(std::move(parameter));
}

// Assigning the controller already in use also starts over, because the flag forces a rebuild
// without kept values.
void Animator::SetRuntimeAnimatorController(AnimatorController* controller) {
    _controller = controller;
    _valuesOutdated = true;
    _playback.Reset();
}

const Animator::Value* Animator::Find(int id, AnimatorControllerParameterType type) const {
    for (const Value& value : values())
        if (value.hash == id && value.type == type) return &value;
    return nullptr;
}

Animator::Value* Animator::Find(int id, AnimatorControllerParameterType type, bool warn) {
    // Reuses the const search, which also brings _values up to date for the lookup below. Casting
    // const away is valid because this animator is not const here.
    auto* value = const_cast<Value*>(std::as_const(*this).Find(id, type));
    if (!value && warn) {
        const auto named = std::find_if(_values.begin(), _values.end(),
                                        [&](const Value& other) { return other.hash == id; });
        Log::Warning(named == _values.end()
                         ? "Parameter '" + std::to_string(id) + "' does not exist."
                         : "Parameter '" + named->name + "' is not of the type used.",
                     this);
    }
    return value;
}

// The number is stored before the event, so a listener already reads the new value. Setting a
// trigger that is still set raises nothing.
void Animator::Set(Value& value, float number) {
    const bool changed = value.number != number;
    value.number = number;
    // A copy: a listener may declare parameters, which moves the values.
    if (changed) parameterChanged.Invoke(std::string(value.name));
}

void Animator::Set(int id, AnimatorControllerParameterType type, float number) {
    if (Value* value = Find(id, type, true)) Set(*value, number);
}

void Animator::SetBool(int id, bool value) {
    Set(id, AnimatorControllerParameterType::Bool, value ? 1.0f : 0.0f);
}
void Animator::SetInteger(int id, int value) {
    Set(id, AnimatorControllerParameterType::Int, float(value));
}
void Animator::SetFloat(int id, float value) {
    Set(id, AnimatorControllerParameterType::Float, value);
}
void Animator::SetTrigger(int id) { Set(id, AnimatorControllerParameterType::Trigger, 1.0f); }
void Animator::ResetTrigger(int id) { Set(id, AnimatorControllerParameterType::Trigger, 0.0f); }

bool Animator::GetBool(int id) const {
    const Value* value = Find(id, AnimatorControllerParameterType::Bool);
    // A trigger can be read as a bool. The getters use the search that does not warn, so an
    // undeclared id quietly gives false or 0.
    if (!value) value = Find(id, AnimatorControllerParameterType::Trigger);
    return value && value->number != 0;
}

int Animator::GetInteger(int id) const {
    const Value* value = Find(id, AnimatorControllerParameterType::Int);
    return value ? int(value->number) : 0;
}

float Animator::GetFloat(int id) const {
    const Value* value = Find(id, AnimatorControllerParameterType::Float);
    return value ? value->number : 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    const AnimatorController* controller = runtimeAnimatorController();
    return controller ? _playback.CurrentStateInfo(*controller, _speed) : AnimatorStateInfo{};
}

void Animator::Evaluate(float deltaTime) {
    // Without a controller there is nothing to step, though parameters can still be set and read.
    if (AnimatorController* controller = runtimeAnimatorController())
        _playback.Step(*this, *controller, deltaTime);
}

void Animator::OnEnable() { AnimatorSystem::Current().Join(*this); }

void Animator::OnDisable() {
    // The system may be absent by now, and then there is nothing to leave.
    if (AnimatorSystem* system = AnimatorSystem::CurrentOrNull()) system->Leave(*this);
    _playback.Reset();
}

void Animator::Reflect(Reflector& r) {
    r.Field("controller", _controller);
    r.Field("parameters", _parameters);
    r.Field("speed", _speed);
    if (r.Reading()) {
        // Reading can replace the declarations, after which the count of those already read no
        // longer fits the list; a full rebuild resets it.
        _valuesOutdated = true;
        _playback.Reset();
    }
}

} // namespace engine
