#pragma once
// The editor-facing description of a tween: delay, duration, ease, loops and time-scale choice.
#include "engine/reflect/Reflector.h"
#include "korvane/Tweening/EaseAggregator.h"
#include "korvane/Tweening/LoopType.h"

#include <cstdint>

namespace korvane::Tweening {

struct BaseTweenData {
    static constexpr std::int32_t MAX_LOOP_COUNT = 2147483647;

    float delay = 0;
    float duration = 3;
    EaseAggregator ease;
    // The first cycle counts; -1 loops forever.
    std::int32_t maxLoopsCount = -1;
    LoopType loopType = LoopType::None;
    // When set the tween runs on unscaled time, so also while the game is paused.
    bool ignoreTimescale = false;

    // Delay 0, duration 3, linear, endless loop count, no loops, scaled time.
    static BaseTweenData Default() { return BaseTweenData{}; }

    void Reflect(engine::Reflector& r) {
        r.Field("delay", delay);
        r.Field("duration", duration);
        r.Field("ease", ease);
        r.Field("maxLoopsCount", maxLoopsCount);
        r.Field("loopType", loopType);
        r.Field("ignoreTimescale", ignoreTimescale);
    }
};

} // namespace korvane::Tweening
