#pragma once
// Drives an object's animation through named parameters (bool, int, float, trigger) and, with a
// controller, a state machine whose states play clips on the object's transforms. Parameters are
// found by name or by StringToHash of the name; using one that is not declared logs a warning and
// changes nothing, as the engine family does. The controller's parameters come first; the
// animator's own declarations add the ones it lacks (an animator without a controller has only
// those), so content that declares parameters on the animator keeps working.
//   { "type": "Animator", "controller": "animators/Boss.asset.json" }
//   { "type": "Animator", "parameters": [{ "name": "Die", "type": 4 }] }
// Every enabled animator is evaluated once a frame by the AnimatorSystem, after the Update stage
// and the routines it resumes, so what scripts set this frame shows this frame. Disabling an
// animator stops its state machine; enabling it again starts over at the default state (the
// parameters keep their values).
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/AnimatorControllerParameter.h"
#include "engine/render/AnimatorPlayback.h"
#include "engine/render/AnimatorStateInfo.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator final : public Component {
public:
    static int StringToHash(std::string_view name);

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);

    // The animator's own declarations (what its "parameters" field holds).
    const std::vector<AnimatorControllerParameter>& parameters() const { return _parameters; }
    // Declares a parameter with its default (what data does); values of the others are kept.
    void AddParameter(AnimatorControllerParameter parameter);
    // The parameters in use: the controller's and the animator's own.
    int parameterCount() const { return int(values().size()); }
    // Raised with the parameter's name after a value changed.
    Event<void(const std::string&)> parameterChanged;

    // nullptr without one, or once it is gone.
    AnimatorController* runtimeAnimatorController() const { return _controller.Get(); }
    // Starts over with the new controller: its parameters take their defaults, its default state
    // is entered at the next evaluation.
    void SetRuntimeAnimatorController(AnimatorController* controller);
    // Multiplies every state's speed.
    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // The state being played; shortNameHash 0 before the first evaluation or without states.
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    // Advances the state machine by deltaTime seconds of its time: enters the default state on
    // the first call, else fires the first transition that holds, then poses the transforms from
    // the current state's clip. The AnimatorSystem calls it every frame with the frame time.
    void Evaluate(float deltaTime);

    void Reflect(Reflector& r) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorPlayback;

    struct Value {
        int hash = 0;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
        float number = 0; // floats, ints and bools/triggers (0 or 1) alike
        std::string name;
    };
    // The parameter of that hash and type, or nullptr after logging the warning.
    Value* Find(int id, AnimatorControllerParameterType type, bool warn);
    const Value* Find(int id, AnimatorControllerParameterType type) const;
    void Set(Value& value, float number);
    void Set(int id, AnimatorControllerParameterType type, float number);
    // The controller's parameters (in its order, so a condition's index is its value's) and then
    // the animator's own that the controller lacks, from their defaults; extended when a
    // declaration is added, rebuilt when the controller changes.
    const std::vector<Value>& values() const;
    float ValueAt(int index) const { return values()[std::size_t(index)].number; }
    void SetValueAt(int index, float number) { Set(_values[std::size_t(index)], number); }

    Ref<AnimatorController> _controller;
    std::vector<AnimatorControllerParameter> _parameters;
    float _speed = 1;

    mutable std::vector<Value> _values;
    mutable std::size_t _ownDeclarationsRead = 0; // how many of _parameters _values reflects
    mutable bool _valuesOutdated = true;
    mutable const AnimatorController* _valuesController = nullptr;
    mutable int _valuesControllerVersion = 0;
    AnimatorPlayback _playback;
};

} // namespace engine
