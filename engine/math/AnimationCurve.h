#pragma once
// A keyframed curve of one float over time, as designers draw ease and fill curves: cubic
// Hermite segments between keys, held at the first and last value outside the keys.
#include <vector>

namespace engine {

// A point of a curve with the slopes (value per unit of time) of the segments arriving at it
// (inTangent) and leaving it (outTangent).
struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

class AnimationCurve {
public:
    // Sorted by time. AddKey and SetKeys keep the order; code that fills `keys` directly must
    // hand them over sorted (or through SetKeys).
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> unsortedKeys) {
        SetKeys(std::move(unsortedKeys));
    }

    // Straight from (t0, v0) to (t1, v1): both keys' tangents are the slope between them.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1) starting and ending with zero slope.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // value from t0 to t1 (and, being clamped, everywhere).
    static AnimationCurve Constant(float t0, float t1, float value);

    // Inserts a key in time order and returns its index; -1, with the curve unchanged, when a
    // key at that exact time exists already.
    int AddKey(Keyframe key);
    // A key with flat (zero) tangents.
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    // Replaces the keys, sorting them by time (keys at equal times keep their order).
    void SetKeys(std::vector<Keyframe> unsortedKeys);
    int length() const { return static_cast<int>(keys.size()); }

    // The value at time t: 0 without keys, the first (last) key's value before (after) the keys.
    // An infinite tangent on either side of a segment holds the left key's value up to the next
    // key, which is how stepped curves are drawn.
    float Evaluate(float time) const;

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;
};

} // namespace engine
