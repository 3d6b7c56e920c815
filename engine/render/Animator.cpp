#include "engine/render/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::Animator, engine::Component, "Animator", "engine.Animator", "engine");

namespace engine {

void AnimatorControllerParameter::Reflect(Reflector& r) {
    r.Field("name", name);
    r.Field("type", type);
    r.Field("defaultFloat", defaultFloat);
    r.Field("defaultInt", defaultInt);
    r.Field("defaultBool", defaultBool);
}

int Animator::StringToHash(std::string_view name) { return StringHash(name); }

namespace {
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
    for (std::size_t i = _values.size(); i < _parameters.size(); ++i)
        _values.push_back({StringToHash(_parameters[i].name), DefaultOf(_parameters[i])});
    return _values;
}

void Animator::AddParameter(AnimatorControllerParameter parameter) {
    _parameters.push_back(std::move(parameter));
}

const Animator::Value* Animator::Find(int id, AnimatorControllerParameterType type) const {
    const auto& known = values();
    for (std::size_t i = 0; i < known.size(); ++i)
        if (known[i].hash == id && _parameters[i].type == type) return &known[i];
    return nullptr;
}

Animator::Value* Animator::Find(int id, AnimatorControllerParameterType type, bool warn) {
    auto* value = const_cast<Value*>(std::as_const(*this).Find(id, type));
    if (!value && warn) {
        std::string name;
        for (const auto& parameter : _parameters)
            if (StringToHash(parameter.name) == id) name = parameter.name;
        Log::Warning(name.empty() ? "Parameter '" + std::to_string(id) + "' does not exist."
                                  : "Parameter '" + name + "' is not of the type used.",
                     this);
    }
    return value;
}

void Animator::Set(int id, AnimatorControllerParameterType type, float number) {
    Value* value = Find(id, type, true);
    if (!value) return;
    const bool changed = value->number != number;
    value->number = number;
    if (changed) parameterChanged.Invoke(_parameters[std::size_t(value - _values.data())].name);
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

void Animator::Reflect(Reflector& r) {
    r.Field("parameters", _parameters);
    if (r.Reading()) _values.clear();
}

} // namespace engine
