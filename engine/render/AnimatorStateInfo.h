#pragma once
// Where an animator is in its current state, as state behaviours and code read it.
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    int shortNameHash = 0; // Animator::StringToHash of the state's name; 0 before the first state
    // Time in the state divided by its length, not wrapped: 2.5 is half-way through a looping
    // state's third round.
    float normalizedTime = 0;
    float length = 1; // seconds: the clip's length, 1 for a state without a clip
    float speed = 1;  // the state's speed times the animator's
    bool loop = false;

    bool IsName(std::string_view name) const;
};

} // namespace engine
