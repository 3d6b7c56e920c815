#pragma once
// Tolerant comparisons of vectors, colours and rotations: EXPECT_TRUE(Near(expected, actual))
// prints both values when they differ. Rotations compare as turns, so q and -q are equal.
#include "engine/math/Color.h"
#include "engine/math/Rotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string_view>

namespace engine::test {

inline constexpr float kTolerance = 1e-4f;

template <int N> std::string Describe(const glm::vec<N, float>& v) {
    std::ostringstream text;
    text << "(";
    for (int i = 0; i < N; ++i) text << (i ? ", " : "") << v[i];
    text << ")";
    return text.str();
}

template <int N>::testing::AssertionResult Near(const glm::vec<N, float>& expected,
                                                const glm::vec<N, float>& actual,
                                                float tolerance = kTolerance) {
    for (int i = 0; i < N; ++i)
        if (!(std::fabs(expected[i] - actual[i]) <= tolerance))
            return ::testing::AssertionFailure()
                   << "expected " << Describe(expected) << ", got " << Describe(actual);
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult Near(Color expected, Color actual, float tolerance = kTolerance) {
    return Near(ToVector4(expected), ToVector4(actual), tolerance);
}

inline ::testing::AssertionResult SameRotation(Quaternion expected, Quaternion actual,
                                               float tolerance = kTolerance) {
    auto components = [](Quaternion q) { return Vector4(q.x, q.y, q.z, q.w); };
    if (Near(components(expected), components(actual), tolerance) ||
        Near(components(expected), -components(actual), tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected the turn of Euler angles " << Describe(EulerAngles(expected)) << ", got "
           << Describe(EulerAngles(actual));
}

// Expects every component of actual within tolerance of expected; what, when given, names the check
// in the failure message.
inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = kTolerance,
                       std::string_view what = {}) {
    EXPECT_TRUE(Near(expected, actual, tolerance)) << what;
}

} // namespace engine::test
