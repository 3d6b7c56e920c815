#pragma once
// How applicators smooth a number towards a new value: over `smoothTime` seconds along
// `smoothEase`, on real or game time. One record is shared by everything an applicator smooths,
// so editing it changes running smoothings too.
#include "engine/math/AnimationCurve.h"
#include "engine/reflect/MathReflection.h"
#include "engine/reflect/Reflector.h"

namespace korvane::MVVM {

struct LerpSettings {
    static constexpr const char* SMOOTH_TIME_TOOLTIP =
        "Time at which number properties are animated";
    static constexpr const char* SMOOTH_EASE_TOOLTIP = "Smoothing ease";
    static constexpr const char* IGNORE_TIMESCALE_TOOLTIP =
        "Is smoothing happens independant of timescale? In real, not the game time";

    // Seconds; 0 or less shows new values at once.
    float smoothTime = 0.5f;
    // Progress (0 to 1) over the smoothing's share of time (0 to 1); read clamped to [0, 1].
    engine::AnimationCurve smoothEase = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Real time when set, so numbers still count while the game is paused; the caller picks the
    // time step accordingly.
    bool ignoreTimescale = true;

    void Reflect(engine::Reflector& r) {
        r.Field("smoothTime", smoothTime);
        r.Field("smoothEase", smoothEase);
        r.Field("ignoreTimescale", ignoreTimescale);
    }
};

} // namespace korvane::MVVM
