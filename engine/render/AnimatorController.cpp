/*
 * Turns a controller's names into indices once, so that playback can follow transitions and read
 * parameter values without comparing strings. layout() runs a LayoutBuilder on first use and keeps
 * the result until MarkChanged drops it. The builder checks parameters, then states, then the
 * default state; transitions come last because resolving them needs unique names and the per-state
 * lists sized by the state check. The first fault ends the work and stays in the layout as its
 * problem, with a path to the field; the rest of such a layout is incomplete and must not be
 * played.
 */
#include "engine/render/AnimatorController.h"

#include "engine/core/Text.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>

ENGINE_REGISTER_TYPE(engine::AnimatorController, engine::DataAsset, "AnimatorController",
                     "engine.AnimatorController", "engine");

namespace engine {

namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Accepts exactly the pairs that ModesOf spells out; change both together, or the error text will
// offer a mode that is refused here.
bool ModeFits(Type type, Mode mode) {
    switch (type) {
    case Type::Bool:
        return mode == Mode::If || mode == Mode::IfNot;
    case Type::Trigger:
        return mode == Mode::If;
    case Type::Int:
        return mode == Mode::Greater || mode == Mode::Less || mode == Mode::Equals ||
               mode == Mode::NotEqual;
    case Type::Float:
        return mode == Mode::Greater || mode == Mode::Less;
    }
    return false;
}

// Gives the numbers beside the names because content stores modes as numbers.
std::string_view ModesOf(Type type) {
    switch (type) {
    case Type::Bool:
        return "If (1) or IfNot (2)";
    case Type::Trigger:
        return "If (1)";
    case Type::Int:
        return "Greater (3), Less (4), Equals (6) or NotEqual (7)";
    case Type::Float:
        return "Greater (3) or Less (4)";
    }
    return {};
}

// Equals gives "Equals (6)"; a number without a name, such as 5, gives just "5".
std::string ModeText(Mode mode) {
    const std::string number = std::to_string(int(mode));
    const std::string_view name = AnimatorConditionModeName(mode);
    return name.empty() ? number : std::string(name) + " (" + number + ")";
}

// Resolves names to indices, stopping at the first fault.
class LayoutBuilder {
public:
    explicit LayoutBuilder(const AnimatorController& controller) : _controller(controller) {}

    AnimatorController::Layout Build() {
        CheckParameters();
        if (!_layout.problem) CheckStates();
        if (!_layout.problem) ResolveDefaultState();
        for (std::size_t s = 0; s < _controller.states.size() && !_layout.problem; ++s) {
            const AnimatorState& state = _controller.states[s];
            const std::string at = "states[" + std::to_string(s) + "]";
            // Indexing is valid because CheckStates has already made one list per state, including
            // states without transitions.
            auto& resolved = _layout.transitions[s];
            for (std::size_t t = 0; t < state.transitions.size() && !_layout.problem; ++t)
                resolved.push_back(Resolve(state.transitions[t],
                                           at + ".transitions[" + std::to_string(t) + "]",
                                           "the transition from " + Quoted(state.name)));
        }
        for (std::size_t t = 0; t < _controller.anyStateTransitions.size() && !_layout.problem; ++t)
            _layout.anyStateTransitions.push_back(Resolve(
                _controller.anyStateTransitions[t],
                "anyStateTransitions[" + std::to_string(t) + "]", "the transition from any state"));
        // Moved out, so a builder serves a single Build; layout() makes a new one each time.
        return std::move(_layout);
    }

private:
    // Later calls are ignored, so callers may run on into the next check: a parameter with no name
    // and an unknown type is reported for its name.
    void Fail(std::string field, std::string problem) {
        if (!_layout.problem) _layout.problem = FieldProblem{std::move(field), std::move(problem)};
    }

    void CheckParameters() {
        const auto& parameters = _controller.parameters;
        for (std::size_t i = 0; i < parameters.size() && !_layout.problem; ++i) {
            const std::string at = "parameters[" + std::to_string(i) + "]";
            if (parameters[i].name.empty()) Fail(at + ".name", "a parameter needs a name");
            if (AnimatorControllerParameterTypeName(parameters[i].type).empty())
                Fail(at + ".type", std::to_string(int(parameters[i].type)) +
                                       " is none of Float (1), Int (3), Bool (4), Trigger (9)");
            // Looks only at earlier entries, so the later duplicate is blamed: for "A", "B", "A"
            // the fault is at parameters[2].name and mentions parameters[0]. Names must be unique
            // because FindParameter stops at the first match.
            for (std::size_t j = 0; j < i && !_layout.problem; ++j)
                if (parameters[j].name == parameters[i].name)
                    Fail(at + ".name", "parameters[" + std::to_string(j) + "] is named " +
                                           Quoted(parameters[i].name) + " already");
        }
    }

    void CheckStates() {
        const auto& states = _controller.states;
        _layout.transitions.resize(states.size());
        for (std::size_t i = 0; i < states.size() && !_layout.problem; ++i) {
            const std::string at = "states[" + std::to_string(i) + "]";
            if (states[i].name.empty()) Fail(at + ".name", "a state needs a name");
            for (std::size_t j = 0; j < i && !_layout.problem; ++j)
                if (states[j].name == states[i].name)
                    Fail(at + ".name", "states[" + std::to_string(j) + "] is named " +
                                           Quoted(states[i].name) + " already");
            // Runs while the layout is still being built and not yet stored, so a behaviour's
            // FindProblem must not ask the controller for layout() or FindProblem(): that would
            // start another build, without end. A behaviour's own field is appended to its path,
            // as in states[0].behaviours[1].field.
            for (std::size_t b = 0; b < states[i].behaviours.size() && !_layout.problem; ++b) {
                const std::string behaviour = at + ".behaviours[" + std::to_string(b) + "]";
                if (!states[i].behaviours[b])
                    Fail(behaviour, "an empty behaviour; name a behaviour type");
                else if (auto problem = states[i].behaviours[b]->FindProblem(_controller))
                    Fail(behaviour + "." + problem->field, problem->message);
            }
            // Pushed in state order, so stateHashes[i] belongs to states[i];
            // AnimatorStateInfo::IsName compares against the same hash.
            _layout.stateHashes.push_back(StringHash(states[i].name));
        }
    }

    // Gives -1 for an unknown name, and for an empty one too, since CheckStates has refused
    // unnamed states by the time this is called.
    int FindState(std::string_view name) const {
        const auto& states = _controller.states;
        const auto found = std::find_if(states.begin(), states.end(),
                                        [&](const AnimatorState& s) { return s.name == name; });
        return found == states.end() ? -1 : int(found - states.begin());
    }

    int FindParameter(std::string_view name) const {
        const auto& parameters = _controller.parameters;
        const auto found =
            std::find_if(parameters.begin(), parameters.end(),
                         [&](const AnimatorControllerParameter& p) { return p.name == name; });
        return found == parameters.end() ? -1 : int(found - parameters.begin());
    }

    // With states "Idle" and "Hit", "Hit" gives 1, an empty name gives 0 and "Run" is a fault.
    // Without states an empty name is no fault: the index stays -1 and playback does nothing.
    void ResolveDefaultState() {
        if (_controller.states.empty()) {
            if (!_controller.defaultState.empty())
                Fail("defaultState",
                     "the controller has no states, so no " + Quoted(_controller.defaultState));
            return;
        }
        _layout.defaultState =
            _controller.defaultState.empty() ? 0 : FindState(_controller.defaultState);
        if (_layout.defaultState < 0)
            Fail("defaultState",
                 Quoted(_controller.defaultState) + " is no state of the controller");
    }

    AnimatorController::Transition Resolve(const AnimatorStateTransition& transition,
                                           const std::string& at, const std::string& what) {
        // The source pointer leads into the controller's own vectors, and playback reads the exit
        // time and self-transition settings through it. Adding or removing transitions can move
        // them, so such an edit must be followed by MarkChanged.
        AnimatorController::Transition resolved{&transition, FindState(transition.to), {}};
        if (resolved.to < 0)
            Fail(at + ".to", what + " goes to " + Quoted(transition.to) +
                                 ", which is no state of the controller");
        // Skipped when the destination was already at fault, as only the first problem is kept.
        for (std::size_t c = 0; c < transition.conditions.size() && !_layout.problem; ++c) {
            const AnimatorCondition& condition = transition.conditions[c];
            const std::string field = at + ".conditions[" + std::to_string(c) + "]";
            const int parameter = FindParameter(condition.parameter);
            if (parameter < 0) {
                Fail(field + ".parameter", "no parameter " + Quoted(condition.parameter) +
                                               " is declared in the controller");
                // Leaves before the -1 could be used as an index into the parameters.
                break;
            }
            const Type type = _controller.parameters[std::size_t(parameter)].type;
            // An unknown number is tested for first, because ModeFits would refuse it as well, but
            // with a message about the parameter's type.
            if (AnimatorConditionModeName(condition.mode).empty())
                Fail(field + ".mode", std::to_string(int(condition.mode)) +
                                          " is none of If (1), IfNot (2), Greater (3), Less (4), "
                                          "Equals (6), NotEqual (7)");
            else if (!ModeFits(type, condition.mode))
                Fail(field + ".mode", ModeText(condition.mode) + " cannot test the " +
                                          std::string(AnimatorControllerParameterTypeName(type)) +
                                          " parameter " + Quoted(condition.parameter) + "; use " +
                                          std::string(ModesOf(type)));
            // The type is copied along so that playback can pick out the triggers to reset without
            // going back to the parameters.
            resolved.conditions.push_back({parameter, type, condition.mode, condition.threshold});
        }
        return resolved;
    }

    const AnimatorController& _controller;
    AnimatorController::Layout _layout;
};

} // namespace

// A faulty result is kept like a good one, so correcting the data has no effect until MarkChanged.
// The returned reference lasts only until then.
const AnimatorController::Layout& AnimatorController::layout() const {
    if (!_layout) _layout.emplace(LayoutBuilder(*this).Build());
    return *_layout;
}

// Destroys the layout, so references and pointers taken from it are invalid afterwards. The new
// version makes each playback reset itself on its next Step.
void AnimatorController::MarkChanged() {
    _layout.reset();
    ++_version;
}

void AnimatorController::Reflect(Reflector& r) {
    r.Field("parameters", parameters);
    r.Field("defaultState", defaultState);
    r.Field("states", states);
    r.Field("anyStateTransitions", anyStateTransitions);
    // Loading replaces the names and vectors the layout was built from, so it counts as an edit;
    // writing leaves the layout and version alone.
    if (r.Reading()) MarkChanged();
}

} // namespace engine
