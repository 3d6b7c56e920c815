/*
 * Samples a gradient made of two independent key lists, one for colour and one for alpha.
 * SetKeys() sorts both by time, and Evaluate() depends on that order when it samples each list and
 * joins the results. The ValueOf and Blend overloads let one template serve both key types.
 */
#include "engine/math/Gradient.h"

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

Color ValueOf(const GradientColorKey& key) { return key.color; }
float ValueOf(const GradientAlphaKey& key) { return key.alpha; }
Color Blend(Color a, Color b, float t) { return LerpUnclamped(a, b, t); }
float Blend(float a, float b, float t) { return Mathf::LerpUnclamped(a, b, t); }

template <class Key> bool EarlierThan(const Key& a, const Key& b) { return a.time < b.time; }

// Colour keys and alpha keys follow the same rule; `keys` is not empty.
template <class Key> auto Sample(const std::vector<Key>& keys, GradientMode mode, float time) {
    assert(std::is_sorted(keys.begin(), keys.end(), EarlierThan<Key>) &&
           "gradient keys must be sorted by time");
    // !(a > b) sends a NaN time to the first key instead of past the end of the search.
    if (!(time > keys.front().time)) return ValueOf(keys.front());
    if (time >= keys.back().time) return ValueOf(keys.back());
    // The two tests above leave a time strictly between the first and last key, so this search
    // finds a key that has another before it.
    auto after = std::lower_bound(keys.begin(), keys.end(), time,
                                  [](const Key& key, float t) { return key.time < t; });
    // Fixed mode holds the later key's value over the whole segment: with keys at 0 and 1, time
    // 0.25 takes the key at 1.
    if (mode == GradientMode::Fixed || after->time == time) return ValueOf(*after);
    const Key& before = *(after - 1);
    // Exact hits have returned, so the divisor is above zero. Keys at 2 and 6 with time 3 give
    // 0.25.
    float t = (time - before.time) / (after->time - before.time);
    return Blend(ValueOf(before), ValueOf(*after), t);
}

template <class Key> std::vector<Key> SortedByTime(std::vector<Key> keys) {
    std::stable_sort(keys.begin(), keys.end(), EarlierThan<Key>);
    return keys;
}

} // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas,
                   GradientMode blendMode)
    : mode(blendMode) {
    SetKeys(std::move(colors), std::move(alphas));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys = SortedByTime(std::move(colors));
    alphaKeys = SortedByTime(std::move(alphas));
}

Color Gradient::Evaluate(float time) const {
    // The alpha of a colour key is dropped below; only the alpha keys decide opacity.
    Color rgb = colorKeys.empty() ? Color::White() : Sample(colorKeys, mode, time);
    float alpha = alphaKeys.empty() ? 1.0f : Sample(alphaKeys, mode, time);
    return {rgb.r, rgb.g, rgb.b, alpha};
}

} // namespace engine
