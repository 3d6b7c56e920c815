/*
 * Interpolates linearly between two durations by a clamped index.
 */
#include "game/finish/TimeByIndexValue.h"

#include "engine/reflect/Reflector.h"

#include <algorithm>

namespace game {

float TimeByIndexValue::GetDuration(int index) const {
    if (maxIndex <= 0) return endDuration;
    // With maxIndex 10, start 0.5 and end 0.1, index 5 gives t 0.5 and so 0.3; a negative index
    // gets startDuration.
    const float t = std::clamp(float(index) / float(maxIndex), 0.f, 1.f);
    return startDuration + (endDuration - startDuration) * t;
}

void TimeByIndexValue::Reflect(engine::Reflector& r) {
    r.Field("maxIndex", maxIndex);
    r.Field("startDuration", startDuration);
    r.Field("endDuration", endDuration);
}

} // namespace game
