/*
 * Lists the fields a state stores, its behaviours and outgoing transitions included.
 */
#include "engine/render/AnimatorState.h"

#include "engine/reflect/Reflector.h"

namespace engine {

void AnimatorState::Reflect(Reflector& r) {
    r.Field("name", name);
    r.Field("clip", clip);
    r.Field("speed", speed);
    r.Field("loop", loop);
    r.Field("behaviours", behaviours);
    r.Field("transitions", transitions);
}

} // namespace engine
