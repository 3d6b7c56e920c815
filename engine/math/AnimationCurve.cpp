#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float Hermite(const Keyframe& left, const Keyframe& right, float time) {
    float span = right.time - left.time;
    float m0 = left.outTangent * span;
    float m1 = right.inTangent * span;
    if (!std::isfinite(m0) || !std::isfinite(m1)) return left.value;

    float s = (time - left.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * left.value + (s3 - 2 * s2 + s) * m0 +
           (-2 * s3 + 3 * s2) * right.value + (s3 - s2) * m1;
}

} // namespace

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

int AnimationCurve::AddKey(Keyframe key) {
    auto at = std::lower_bound(keys.begin(), keys.end(), key, EarlierThan);
    if (at != keys.end() && at->time == key.time) return -1;
    auto index = at - keys.begin();
    keys.insert(at, key);
    return static_cast<int>(index);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> unsortedKeys) {
    std::stable_sort(unsortedKeys.begin(), unsortedKeys.end(), EarlierThan);
    keys = std::move(unsortedKeys);
}

float AnimationCurve::Evaluate(float time) const {
    assert(std::is_sorted(keys.begin(), keys.end(), EarlierThan) && "keys must be sorted by time");
    if (keys.empty()) return 0.0f;
    // Written as !(a > b) so that a NaN time takes the first value instead of running off the
    // end of the search below.
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // A key later than time exists and is not the first key, by the two tests above; of keys at
    // equal times the last one starts the segment, so a jump takes the later value.
    auto right = std::upper_bound(keys.begin(), keys.end(), Keyframe{time}, EarlierThan);
    return Hermite(*(right - 1), *right, time);
}

} // namespace engine
