#pragma once
// Turns a list of positions into a dense uniform Catmull–Rom polyline through them, extending the
// list along straight lines beyond its ends for the outer control points. Stateless.
#include "engine/math/Types.h"

#include <optional>
#include <span>
#include <vector>

namespace game {

class CatmullRom {
public:
    // (count - 1) × resolution points, from the first sample after path[0] to the last position;
    // nothing for fewer than two positions.
    static std::optional<std::vector<engine::Vector3>>
    GetCatmullRomPath(std::span<const engine::Vector3> path, int resolution);
    // The same into a buffer the caller reuses (cleared first), so per-step smoothing does not
    // allocate once the buffer has grown; false (and empty) for fewer than two positions.
    static bool GetCatmullRomPath(std::span<const engine::Vector3> path, int resolution,
                                  std::vector<engine::Vector3>& into);
    // The resolution points at t = i / resolution, i = 1..resolution, of the curve from points[pos]
    // to the position after it.
    static std::vector<engine::Vector3>
    GetSegmentCatmullRomSpline(std::span<const engine::Vector3> points, int pos, int resolution);
    // Appends what GetSegmentCatmullRomSpline returns.
    static void AppendSegmentCatmullRomSpline(std::span<const engine::Vector3> points, int pos,
                                              int resolution, std::vector<engine::Vector3>& into);
    // points[pos] inside the list; before it one unit beyond the first point, after it the last
    // point extended by (pos - count + 1) units, both along the line through the two end points.
    // An empty list throws ArgumentOutOfRangeException.
    static engine::Vector3 ClampListPos(std::span<const engine::Vector3> points, int pos);
    static engine::Vector3 GetCatmullRomPosition(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                 engine::Vector3 p2, engine::Vector3 p3);
};

} // namespace game
