#pragma once
// One state of an animator controller: the clip it plays (none: the state holds one second of
// nothing, which exit times still measure), how fast, whether the clip repeats, the behaviours
// that hear it begin, stay and end, and the transitions out of it, tried in order.
#include "engine/core/Ref.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimatorStateTransition.h"
#include "engine/render/StateMachineBehaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1;
    bool loop = false; // else the clip holds its last pose once played
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    std::vector<AnimatorStateTransition> transitions;
    void Reflect(Reflector& r);
};

} // namespace engine
