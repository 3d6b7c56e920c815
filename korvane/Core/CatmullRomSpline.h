#pragma once
// The uniform Catmull–Rom curve through four control points, shared by paths and the smoothed
// track so that both draw the same curve.
#include "engine/math/Types.h"

namespace korvane::Core {

class CatmullRomSpline {
public:
    // The point at t (0 at startPoint, 1 at endPoint); the control points shape the tangents.
    static engine::Vector3 CalculatePoint(float t, engine::Vector3 startControlPoint,
                                          engine::Vector3 startPoint, engine::Vector3 endPoint,
                                          engine::Vector3 endControlPoint);
};

} // namespace korvane::Core
