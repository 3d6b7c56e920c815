#pragma once
// The easing presets: functions from raw progress (0..1) to the value fed to a tween's modules,
// in single precision. easingFuncs is the indexed table that data refers to by index; the order
// is fixed. The families are nested types so that code reads Easing::Quadratic::InOut.
#include "korvane/Tweening/TweenDelegates.h"

#include <string>
#include <vector>

namespace korvane::Tweening {

class Easing {
public:
    using EaseFunction = float (*)(float);

    static constexpr int PRESET_COUNT = 31;

    // Builds easingFuncs and easingFuncsNames; each run replaces the table with an identical one.
    // A start-up hook after the libraries load, and also run on first use.
    static void FillAllEasingFunctions();
    static const std::vector<TweenDelegates::Ease>& easingFuncs();
    static const std::vector<std::string>& easingFuncsNames();
    // The preset at index as a plain function; throws ArgumentOutOfRangeException outside the
    // table.
    static EaseFunction Preset(int index);
    // The position of the function in the table, or -1 when it is not a preset.
    static int IndexOf(const TweenDelegates::Ease& ease);
    static int IndexOf(EaseFunction ease);

    static float Linear(float k);

    struct Quadratic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
        // From 0 through the control value c to 1; two inputs, so not a preset.
        static float Bezier(float k, float c);
    };
    struct Cubic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Quartic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Quintic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Sinusoidal {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Exponential {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Circular {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Elastic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Back {
        static inline float s = 1.70158f;
        static inline float s2 = 2.5949095f;
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Bounce {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
};

} // namespace korvane::Tweening
