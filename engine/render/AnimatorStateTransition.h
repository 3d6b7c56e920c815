#pragma once
// A way out of an animator state: to the state named `to` once every condition holds and, with
// hasExitTime, the state has played to exitTime (normalised: 1 is the end of its clip's first
// round). The switch is immediate (no cross-fade). A trigger a condition tests is reset when the
// transition fires, so one SetTrigger moves the machine once.
//   { "to": "Hit", "conditions": [{ "mode": 1, "parameter": "TakeDamage" }] }
//   { "to": "Idle", "hasExitTime": true, "exitTime": 1 }
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Reflector;

// Content stores these numbers: never renumber. Bool parameters take If and IfNot, triggers If,
// ints every comparison, floats Greater and Less (a float that must equal a threshold would
// depend on rounding).
enum class AnimatorConditionMode {
    If = 1,
    IfNot = 2,
    Greater = 3,
    Less = 4,
    Equals = 6,
    NotEqual = 7
};

// "If", "IfNot", ...; empty for a number that is none of them.
std::string_view AnimatorConditionModeName(AnimatorConditionMode mode);

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0; // compared with int and float parameters
    void Reflect(Reflector& r);
};

struct AnimatorStateTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    // Whether a transition from any state may fire while its own destination is the current
    // state (restarting it). Off by default, so a held bool such as "Die" does not restart the
    // death every frame.
    bool canTransitionToSelf = false;
    void Reflect(Reflector& r);
};

} // namespace engine
