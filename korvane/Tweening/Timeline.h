#pragma once
// Timed events along a tween's progress, shared by every module copied from one template.
#include "korvane/Tweening/EventDefinition.h"

#include <vector>

namespace korvane::Tweening {

struct Timeline {
    std::vector<EventDefinition> _events;

    void Reflect(engine::Reflector& r) { r.Field("_events", _events); }
};

} // namespace korvane::Tweening
