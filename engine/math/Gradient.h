#pragma once
// A colour as a function of 0..1, as designers draw colour ramps: rgb and alpha have keys of
// their own, each blended between the keys around the time and held outside the first and last.
#include "engine/math/Types.h"

#include <vector>

namespace engine {

struct GradientColorKey {
    Color color; // its alpha is not used; alpha comes from the alpha keys
    float time = 0;

    friend bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;

    friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

// Numeric values are those stored in data.
enum class GradientMode { Blend = 0, Fixed = 1 };

class Gradient {
public:
    // Sorted by time. SetKeys sorts; code that fills the lists directly must hand them over
    // sorted.
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    // Blend: linear between the keys around the time. Fixed: the value of the first key at or
    // after the time (a band of solid colour ends at each key).
    GradientMode mode = GradientMode::Blend;

    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas,
             GradientMode blendMode = GradientMode::Blend);

    // Replaces both key lists, sorting each by time (keys at equal times keep their order).
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);

    // The colour at time: white where there are no colour keys, alpha 1 where there are no alpha
    // keys.
    Color Evaluate(float time) const;

    friend bool operator==(const Gradient&, const Gradient&) = default;
};

} // namespace engine
