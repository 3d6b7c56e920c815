#include "engine/render/AnimatorSystem.h"

#include "engine/loop/Time.h"
#include "engine/render/Animator.h"

#include <algorithm>

namespace engine {

AnimatorSystem::AnimatorSystem(Runtime& runtime) {
    // The scheduler subscribed to the Routines stage when the run was made, so this runs after it.
    runtime.loop().Hook(FrameStage::Routines).Add([this] { EvaluateAll(Time::deltaTime()); });
}

AnimatorSystem& AnimatorSystem::Current() { return Runtime::Current().Extension<AnimatorSystem>(); }

AnimatorSystem* AnimatorSystem::CurrentOrNull() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->ExtensionOrNull<AnimatorSystem>() : nullptr;
}

void AnimatorSystem::Join(Animator& animator) { _animators.Add(animator); }

void AnimatorSystem::Leave(Animator& animator) {
    _animators.Remove(animator);
    ++_leaves;
}

void AnimatorSystem::EvaluateAll(float deltaTime) {
    const auto members = _animators.InHierarchyOrder();
    _walk.assign(members.begin(), members.end());
    const std::uint64_t leavesBefore = _leaves;
    for (Animator* animator : _walk) {
        // One that left during this walk (a behaviour disabled it) is skipped.
        if (_leaves != leavesBefore) {
            const auto now = _animators.InHierarchyOrder();
            if (std::find(now.begin(), now.end(), animator) == now.end()) continue;
        }
        animator->Evaluate(deltaTime);
    }
}

} // namespace engine
