#pragma once
// The state machine animators share: parameters, states with their clips and behaviours, and the
// transitions between them. A data asset (clips usually its sub-assets), referenced by every
// Animator that plays it; the per-object progress is the animator's.
//   { "type": "AnimatorController",
//     "parameters": [{ "name": "TakeDamage", "type": 4 }, { "name": "Die", "type": 4 }],
//     "defaultState": "Idle",
//     "states": [{ "name": "Idle", "clip": "#idle", "loop": true,
//                  "transitions": [{ "to": "Hit", "conditions": [{ "mode": 1,
//                                    "parameter": "TakeDamage" }] }] }, ...],
//     "anyStateTransitions": [{ "to": "Dead", "conditions": [{ "mode": 1, "parameter": "Die" }] }],
//     "subAssets": [{ "id": "idle", "type": "AnimationClip", "curves": [...] }] }
// Each frame the transitions from any state are tried first, then the current state's, in order;
// the first that holds fires.
#include "engine/assets/DataAsset.h"
#include "engine/assets/FieldProblem.h"
#include "engine/render/AnimatorControllerParameter.h"
#include "engine/render/AnimatorState.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorController final : public DataAsset {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::string defaultState; // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;

    // A condition resolved against `parameters` (its index there, which is also its index among
    // an animator's parameter values).
    struct Condition {
        int parameter = 0;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0;
    };
    struct Transition {
        const AnimatorStateTransition* source = nullptr;
        int to = 0; // index into `states`
        std::vector<Condition> conditions;
    };
    // The states and transitions with names resolved to indices, made on first use, or the first
    // fault that keeps the controller from running.
    struct Layout {
        std::optional<FieldProblem> problem;
        int defaultState = -1; // -1 without states
        std::vector<int> stateHashes;
        std::vector<std::vector<Transition>> transitions; // per state
        std::vector<Transition> anyStateTransitions;
    };
    const Layout& layout() const;

    // A transition or default state naming no state, a condition on an undeclared parameter or
    // of a mode its type cannot take, an unnamed or doubly named state or parameter, an empty
    // behaviour; nullopt for a sound controller. Clips check themselves (AnimationClip).
    const std::optional<FieldProblem>& FindProblem() const { return layout().problem; }

    // The layout is made on first use: code that edits the controller after an animator played
    // it calls this (animators playing it start over at the default state).
    void MarkChanged();
    // Counts MarkChanged calls and loads, so animators can tell their progress is stale.
    int version() const { return _version; }

    void Reflect(Reflector& r) override;

private:
    mutable std::optional<Layout> _layout;
    int _version = 0;
};

} // namespace engine
