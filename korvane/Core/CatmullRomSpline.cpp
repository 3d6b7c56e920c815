/*
 * Evaluates one curve segment as a cubic polynomial in t.
 */
#include "korvane/Core/CatmullRomSpline.h"

namespace korvane::Core {

engine::Vector3 CatmullRomSpline::CalculatePoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                 engine::Vector3 p2, engine::Vector3 p3) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    // At t = 0 only p1 remains, at t = 1 only p2; the tangents there are (p2 - p0) / 2 and (p3 -
    // p1) / 2.
    return 0.5f * (2.0f * p1 + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

} // namespace korvane::Core
