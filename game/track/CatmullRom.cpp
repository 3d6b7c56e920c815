/*
 * Samples a curve through a list of positions, segment by segment. The path functions walk the
 * segments and append each one's samples to a single buffer; each segment takes four control
 * points from ClampListPos, which makes up the ones outside the list, and the shared spline code
 * evaluates them.
 */
#include "game/track/CatmullRom.h"

#include "engine/core/Exception.h"
#include "engine/math/Vectors.h"
#include "korvane/Core/CatmullRomSpline.h"

namespace game {

using engine::Vector3;

std::optional<std::vector<Vector3>> CatmullRom::GetCatmullRomPath(std::span<const Vector3> path,
                                                                  int resolution) {
    std::vector<Vector3> result;
    if (!GetCatmullRomPath(path, resolution, result)) return std::nullopt;
    return result;
}

// The path must not view the buffer passed as into: it is cleared before the path is read, and
// growing it may move its storage.
bool CatmullRom::GetCatmullRomPath(std::span<const Vector3> path, int resolution,
                                   std::vector<Vector3>& into) {
    into.clear();
    if (path.size() < 2) return false;
    // One segment per neighbouring pair: 3 positions at resolution 5 give 2 segments and 10
    // points. A resolution below 1 adds nothing, yet the result is still true.
    for (int pos = 0; pos < int(path.size()) - 1; ++pos)
        AppendSegmentCatmullRomSpline(path, pos, resolution, into);
    return true;
}

std::vector<Vector3> CatmullRom::GetSegmentCatmullRomSpline(std::span<const Vector3> points,
                                                            int pos, int resolution) {
    std::vector<Vector3> result;
    AppendSegmentCatmullRomSpline(points, pos, resolution, result);
    return result;
}

void CatmullRom::AppendSegmentCatmullRomSpline(std::span<const Vector3> points, int pos,
                                               int resolution, std::vector<Vector3>& into) {
    const Vector3 p0 = ClampListPos(points, pos - 1);
    const Vector3 p1 = ClampListPos(points, pos);
    const Vector3 p2 = ClampListPos(points, pos + 1);
    const Vector3 p3 = ClampListPos(points, pos + 2);
    // Starting at 1 leaves out the segment's own start, which the segment before has already added
    // as its end, so joints are not doubled. The casts avoid integer division, which would give 0
    // for every i below resolution.
    for (int i = 1; i <= resolution; ++i)
        into.push_back(GetCatmullRomPosition(float(i) / float(resolution), p0, p1, p2, p3));
}

Vector3 CatmullRom::ClampListPos(std::span<const Vector3> points, int pos) {
    const int count = int(points.size());
    if (count == 0)
        throw engine::ArgumentOutOfRangeException("Index was out of range. Must be non-negative "
                                                  "and less than the size of the collection.",
                                                  "pos");
    // A single position has no line to extend along.
    if (pos < 0)
        return points[0] +
               (count > 1 ? engine::Normalized(points[0] - points[1]) : engine::Vector3Zero());
    if (pos < count) return points[pos];
    const Vector3 outwards = count > 1 ? engine::Normalized(points[count - 1] - points[count - 2])
                                       : engine::Vector3Zero();
    // With 4 points, pos 4 lies one unit past the last point and pos 5 two units. If the last two
    // points coincide there is no direction to normalise.
    return points[count - 1] + float(pos - count + 1) * outwards;
}

Vector3 CatmullRom::GetCatmullRomPosition(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    return korvane::Core::CatmullRomSpline::CalculatePoint(t, p0, p1, p2, p3);
}

} // namespace game
