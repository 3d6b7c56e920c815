#pragma once
// One timed event of a timeline: an event list raised when a tween's progress reaches its time.
#include "engine/core/Delegate.h"
#include "engine/reflect/EventList.h"

#include <utility>

namespace korvane::Tweening {

struct EventDefinition {
    // 0..1 of the tween's progress.
    float time = 0;
    engine::EventList<> response;

    EventDefinition() = default;
    // The action becomes the single listener of a new event list.
    EventDefinition(float time_, engine::Delegate<void()> action) : time(time_) {
        response.AddListener(action);
    }
    EventDefinition(std::pair<float, engine::Delegate<void()>> timedAction)
        : EventDefinition(timedAction.first, std::move(timedAction.second)) {}

    void Reflect(engine::Reflector& r) {
        r.Field("time", time);
        r.Field("response", response);
    }
};

} // namespace korvane::Tweening
