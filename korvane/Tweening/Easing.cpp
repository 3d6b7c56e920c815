/*
 * Computes the easing curves and keeps the indexed table through which stored data finds them. The
 * constant kPresets is the source: Preset and the pointer form of IndexOf read it directly, while
 * FillAllEasingFunctions copies it into the two lists behind easingFuncs and easingFuncsNames.
 * Those accessors fill the lists themselves if the start-up hook has not yet run. The curves take
 * progress from 0 to 1, and Elastic and Back leave that range in their results on purpose.
 */
#include "korvane/Tweening/Easing.h"

#include "engine/core/Exception.h"
#include "engine/loop/StartupHooks.h"

#include <array>
#include <cmath>

namespace korvane::Tweening {

namespace {

constexpr float PI = 3.1415927f;

// Computed in double and rounded once, so eased values are the same bits on every compiler and
// match the curves designers tuned.
float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float Cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
float Sqrt(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }
float Pow2(float x) { return static_cast<float>(std::pow(2.0, static_cast<double>(x))); }

float BounceOut(float k) {
    if (k < 1.f / 2.75f) return 7.5625f * k * k;
    if (k < 2.f / 2.75f) {
        k -= 1.5f / 2.75f;
        return 7.5625f * k * k + 0.75f;
    }
    if (k < 2.5f / 2.75f) {
        k -= 2.25f / 2.75f;
        return 7.5625f * k * k + 0.9375f;
    }
    k -= 2.625f / 2.75f;
    return 7.5625f * k * k + 0.984375f;
}

struct PresetEntry {
    Easing::EaseFunction function;
    const char* name;
};

// A position here is the preset index, so inserting or reordering entries changes what stored
// indexes mean; index 6 is Cubic.InOut. The entry count must equal PRESET_COUNT: more do not
// compile, and fewer leave null entries at the end.
const std::array<PresetEntry, Easing::PRESET_COUNT> kPresets = {{
    {&Easing::Linear, "Easing.Linear"},
    {&Easing::Quadratic::In, "Quadratic.In"},
    {&Easing::Quadratic::Out, "Quadratic.Out"},
    {&Easing::Quadratic::InOut, "Quadratic.InOut"},
    {&Easing::Cubic::In, "Cubic.In"},
    {&Easing::Cubic::Out, "Cubic.Out"},
    {&Easing::Cubic::InOut, "Cubic.InOut"},
    {&Easing::Quartic::In, "Quartic.In"},
    {&Easing::Quartic::Out, "Quartic.Out"},
    {&Easing::Quartic::InOut, "Quartic.InOut"},
    {&Easing::Quintic::In, "Quintic.In"},
    {&Easing::Quintic::Out, "Quintic.Out"},
    {&Easing::Quintic::InOut, "Quintic.InOut"},
    {&Easing::Sinusoidal::In, "Sinusoidal.In"},
    {&Easing::Sinusoidal::Out, "Sinusoidal.Out"},
    {&Easing::Sinusoidal::InOut, "Sinusoidal.InOut"},
    {&Easing::Exponential::In, "Exponential.In"},
    {&Easing::Exponential::Out, "Exponential.Out"},
    {&Easing::Exponential::InOut, "Exponential.InOut"},
    {&Easing::Circular::In, "Circular.In"},
    {&Easing::Circular::Out, "Circular.Out"},
    {&Easing::Circular::InOut, "Circular.InOut"},
    {&Easing::Elastic::In, "Elastic.In"},
    {&Easing::Elastic::Out, "Elastic.Out"},
    {&Easing::Elastic::InOut, "Elastic.InOut"},
    {&Easing::Back::In, "Back.In"},
    {&Easing::Back::Out, "Back.Out"},
    {&Easing::Back::InOut, "Back.InOut"},
    {&Easing::Bounce::In, "Bounce.In"},
    {&Easing::Bounce::Out, "Bounce.Out"},
    {&Easing::Bounce::InOut, "Bounce.InOut"},
}};

// Held inside functions so that the lists exist on first call, whatever order the program's static
// objects are initialised in.
std::vector<TweenDelegates::Ease>& Funcs() {
    static std::vector<TweenDelegates::Ease> funcs;
    return funcs;
}
std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}

} // namespace

void Easing::FillAllEasingFunctions() {
    std::vector<TweenDelegates::Ease> funcs;
    std::vector<std::string> names;
    funcs.reserve(kPresets.size());
    names.reserve(kPresets.size());
    for (const PresetEntry& preset : kPresets) {
        funcs.emplace_back(preset.function);
        names.emplace_back(preset.name);
    }
    // Both lists are built in full before either replaces the old one, so an exception while
    // building leaves the table as it was.
    Funcs() = std::move(funcs);
    Names() = std::move(names);
}

// The returned reference survives a refill, but references to its elements do not, since the
// refill swaps in new storage.
const std::vector<TweenDelegates::Ease>& Easing::easingFuncs() {
    if (Funcs().empty()) FillAllEasingFunctions();
    return Funcs();
}

const std::vector<std::string>& Easing::easingFuncsNames() {
    if (Names().empty()) FillAllEasingFunctions();
    return Names();
}

// Reads the constant table, so it does not depend on FillAllEasingFunctions having run.
Easing::EaseFunction Easing::Preset(int index) {
    if (index < 0 || index >= PRESET_COUNT)
        throw engine::ArgumentOutOfRangeException("Index was out of range. Must be non-negative "
                                                  "and less than the size of the collection.",
                                                  "index");
    return kPresets[static_cast<std::size_t>(index)].function;
}

int Easing::IndexOf(const TweenDelegates::Ease& ease) {
    const auto& funcs = easingFuncs();
    for (std::size_t i = 0; i < funcs.size(); ++i)
        if (funcs[i] == ease) return static_cast<int>(i);
    return -1;
}

int Easing::IndexOf(EaseFunction ease) {
    for (std::size_t i = 0; i < kPresets.size(); ++i)
        if (kPresets[i].function == ease) return static_cast<int>(i);
    return -1;
}

float Easing::Linear(float k) { return k; }

float Easing::Quadratic::In(float k) { return k * k; }
float Easing::Quadratic::Out(float k) { return k * (2.f - k); }
// Doubling k gives each half its own range: the In curve at half height, then its mirror image.
// For k = 0.25, j is 0.5 and the result 0.125; for k = 0.75, j is 1.5 and the result 0.875.
float Easing::Quadratic::InOut(float k) {
    const float j = k * 2.f;
    if (j < 1.f) return 0.5f * j * j;
    return -0.5f * ((j - 1.f) * (j - 3.f) - 1.f);
}
// With c = 0.5 this is a straight line and with c = 0 it is k squared; c = 1 and k = 0.5 give
// 0.75.
float Easing::Quadratic::Bezier(float k, float c) { return c * 2.f * k * (1.f - k) + k * k; }

float Easing::Cubic::In(float k) { return k * k * k; }
float Easing::Cubic::Out(float k) {
    const float m = k - 1.f;
    return m * m * m + 1.f;
}
float Easing::Cubic::InOut(float k) {
    float j = k * 2.f;
    if (j < 1.f) return 0.5f * j * j * j;
    // Moves the second half to -1..0, so that it ends at 1: k = 0.75 gives j = -0.5 and the result
    // 0.9375.
    j -= 2.f;
    return 0.5f * (j * j * j + 2.f);
}

float Easing::Quartic::In(float k) { return k * k * k * k; }
float Easing::Quartic::Out(float k) {
    const float m = k - 1.f;
    return 1.f - m * m * m * m;
}
float Easing::Quartic::InOut(float k) {
    float j = k * 2.f;
    if (j < 1.f) return 0.5f * j * j * j * j;
    j -= 2.f;
    // An even power loses the sign of j, hence the negative factor here where the cubic and
    // quintic forms have a positive one.
    return -0.5f * (j * j * j * j - 2.f);
}

float Easing::Quintic::In(float k) { return k * k * k * k * k; }
float Easing::Quintic::Out(float k) {
    const float m = k - 1.f;
    return m * m * m * m * m + 1.f;
}
float Easing::Quintic::InOut(float k) {
    float j = k * 2.f;
    if (j < 1.f) return 0.5f * j * j * j * j * j;
    j -= 2.f;
    return 0.5f * (j * j * j * j * j + 2.f);
}

float Easing::Sinusoidal::In(float k) { return 1.f - Cos(k * PI / 2.f); }
float Easing::Sinusoidal::Out(float k) { return Sin(k * PI / 2.f); }
float Easing::Sinusoidal::InOut(float k) { return 0.5f * (1.f - Cos(PI * k)); }

// The power alone does not reach 0, as 2 to the -10 is about 0.001; the test makes the start
// exact. Out does the same for its end at k = 1.
float Easing::Exponential::In(float k) { return k == 0.f ? 0.f : Pow2(10.f * (k - 1.f)); }
float Easing::Exponential::Out(float k) { return k == 1.f ? 1.f : 1.f - Pow2(-10.f * k); }
float Easing::Exponential::InOut(float k) {
    if (k == 0.f) return 0.f;
    if (k == 1.f) return 1.f;
    const float j = k * 2.f;
    if (j < 1.f) return 0.5f * Pow2(10.f * (j - 1.f));
    return 0.5f * (2.f - Pow2(-10.f * (j - 1.f)));
}

// Quarter circles: k = 0.6 gives 1 - 0.8 = 0.2. Progress must stay within 0..1 in this family,
// because beyond it the root can be of a negative number, which is NaN.
float Easing::Circular::In(float k) { return 1.f - Sqrt(1.f - k * k); }
float Easing::Circular::Out(float k) {
    const float m = k - 1.f;
    return Sqrt(1.f - m * m);
}
float Easing::Circular::InOut(float k) {
    float j = k * 2.f;
    if (j < 1.f) return -0.5f * (Sqrt(1.f - j * j) - 1.f);
    j -= 2.f;
    return 0.5f * (Sqrt(1.f - j * j) + 1.f);
}

float Easing::Elastic::In(float k) {
    if (k == 0.f) return 0.f;
    if (k == 1.f) return 1.f;
    // A sine of period 0.4 under a growing power of two. It swings below 0 on the way: k = 0.8
    // gives 0.25 * -1 = -0.25.
    return Pow2(10.f * (k - 1.f)) * Sin((k - 1.1f) * (-2.f * PI) / 0.4f);
}
float Easing::Elastic::Out(float k) {
    if (k == 0.f) return 0.f;
    if (k == 1.f) return 1.f;
    // The same wave fading out around 1: k = 0.2 gives 0.25 * 1 + 1 = 1.25.
    return Pow2(-10.f * k) * Sin((k - 0.1f) * (2.f * PI) / 0.4f) + 1.f;
}
// Both halves share the wave w, centred on the middle by a: k = 0.4 gives -0.125 and k = 0.6 gives
// 1.125.
float Easing::Elastic::InOut(float k) {
    const float j = k * 2.f;
    const float a = j - 1.f;
    const float w = (a - 0.1f) * (2.f * PI) / 0.4f;
    if (j < 1.f) return -0.5f * Pow2(10.f * a) * Sin(w);
    return Pow2(-10.f * a) * Sin(w) * 0.5f + 1.f;
}

// Dips to about -0.1 near k = 0.42 before rising to 1; a larger s dips further. s and s2 are
// writable statics, so changing them affects later calls everywhere.
float Easing::Back::In(float k) { return k * k * ((s + 1.f) * k - s); }
float Easing::Back::Out(float k) {
    const float m = k - 1.f;
    return m * m * ((s + 1.f) * m + s) + 1.f;
}
// Uses s2, which is 1.525 times s, because the halves are scaled by 0.5: with it the dip is again
// about -0.1, near k = 0.24.
float Easing::Back::InOut(float k) {
    float j = k * 2.f;
    if (j < 1.f) return 0.5f * (j * j * ((s2 + 1.f) * j - s2));
    j -= 2.f;
    return 0.5f * (j * j * ((s2 + 1.f) * j + s2) + 2.f);
}

// Out played backwards and upside down: k = 0.5 gives 1 - 0.765625 = 0.234375.
float Easing::Bounce::In(float k) { return 1.f - BounceOut(1.f - k); }
float Easing::Bounce::Out(float k) { return BounceOut(k); }
// In squeezed into the lower half, then Out into the upper: k = 0.75 gives 0.765625 * 0.5 + 0.5 =
// 0.8828125.
float Easing::Bounce::InOut(float k) {
    if (k < 0.5f) return In(k * 2.f) * 0.5f;
    return Out(k * 2.f - 1.f) * 0.5f + 0.5f;
}

} // namespace korvane::Tweening

ENGINE_STARTUP_HOOK(AfterAssembliesLoaded, korvane::Tweening::Easing::FillAllEasingFunctions);
