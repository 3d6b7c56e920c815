#include "engine/render/AnimatorStateInfo.h"

#include "engine/core/Text.h"

namespace engine {

// The same hash as Animator::StringToHash, which this header cannot reach.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    return StringHash(name) == shortNameHash;
}

} // namespace engine
