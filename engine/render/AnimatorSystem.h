#pragma once
// Evaluates the run's enabled animators once a frame, at the end of the Routines stage: after
// the components' Update and the routines resumed after it have set this frame's parameters, and
// before LateUpdate, so late code sees this frame's pose. Frame time is scaled; a headless run
// animates exactly like a windowed one. Made when the first animator is enabled.
#include "engine/loop/Runtime.h"
#include "engine/scene/ComponentRegistry.h"

#include <cstdint>
#include <vector>

namespace engine {

class Animator;

class AnimatorSystem final : public RuntimeExtension {
public:
    explicit AnimatorSystem(Runtime& runtime);
    // The current run's (made on first use); throws InvalidOperationException with no run.
    static AnimatorSystem& Current();
    static AnimatorSystem* CurrentOrNull();

    // Animators join from OnEnable and leave from OnDisable.
    void Join(Animator& animator);
    void Leave(Animator& animator);
    std::size_t animatorCount() const { return _animators.size(); }

    // Evaluates every enabled animator by deltaTime seconds (the frame calls it).
    void EvaluateAll(float deltaTime);

private:
    ComponentRegistry<Animator> _animators;
    // The animators of this evaluation: a behaviour may enable or disable animators meanwhile.
    std::vector<Animator*> _walk;
    std::uint64_t _leaves = 0; // counts Leave calls, so a walk checks membership only after one
};

} // namespace engine
