/*
 * Answers distance queries on a smoothed path from two parallel arrays, the sampled points and
 * their running lengths. Each query first goes through EnsureBuilt, which samples the Path in
 * world space and sums the lengths; the lookup is then a binary search and a linear interpolation.
 */
#include "game/track/PathCatmullRomConverter.h"

#include "engine/core/Exception.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vectors.h"
#include "engine/scene/Transform.h"
#include "game/GameRegistration.h"
#include "game/track/CatmullRom.h"

#include <algorithm>

namespace game {

using engine::Vector3;

namespace {
constexpr float kMinDirection = 1e-5f;
} // namespace

// An explicitly set path wins over one on the same object.
korvane::Core::Path& PathCatmullRomConverter::TargetPath() const {
    if (_path) return *_path;
    if (auto* own = GetComponent<korvane::Core::Path>()) return *own;
    return *_path; // throws: no path set and none beside this component
}

void PathCatmullRomConverter::GetSmoothPath(std::vector<Vector3>& smoothPath) const {
    smoothPath.clear();
    const korvane::Core::Path& path = TargetPath();
    const engine::Transform& transform = path.transform();
    const auto& points = path.Points();
    std::vector<Vector3> positions;
    // The first and last points of the Path are outer control points and are skipped: of 7 points,
    // indices 1 to 5 are used.
    for (int i = 1; i + 1 < int(points.size()); ++i)
        positions.push_back(transform.TransformPoint(points[i].Position()));
    if (positions.size() < 3) return;
    // The first on-path point is not among the samples, so distance 0 is the first sample after
    // it.
    CatmullRom::GetCatmullRomPath(positions, std::max(_resolution, 1), smoothPath);
}

void PathCatmullRomConverter::EnsureBuilt() {
    // An empty polyline doubles as the "not built" mark, so a path with too few points is tried
    // again on each query.
    if (!_smoothPath.empty()) return;
    GetSmoothPath(_smoothPath);
    _distances.assign(_smoothPath.size(), 0.0f);
    float total = 0.0f;
    for (std::size_t k = 1; k < _smoothPath.size(); ++k) {
        total += engine::Distance(_smoothPath[k - 1], _smoothPath[k]);
        _distances[k] = total;
    }
}

PathCatmullRomConverter::PointData PathCatmullRomConverter::GetDatasAtDistance(float distance) {
    EnsureBuilt();
    if (_smoothPath.size() < 2) return {};
    // The first pair whose far end lies beyond the distance holds it.
    const auto end = std::upper_bound(_distances.begin() + 1, _distances.end(), distance);
    // With lengths 0, 2, 5, distance 3 finds k = 2 and a fraction of (3 - 2) / 3. Distance 5 has
    // no longer entry and ends here. The search skips entry 0, so k - 1 is always valid.
    if (end == _distances.end()) return {};
    const std::size_t k = std::size_t(end - _distances.begin());
    const Vector3 from = _smoothPath[k - 1];
    const Vector3 to = _smoothPath[k];
    const float length = engine::Distance(from, to);
    // The clamp turns a negative distance into the first point; the length test avoids dividing by
    // zero when two samples coincide.
    const float f =
        length > 0.0f ? engine::Mathf::Clamp01((distance - _distances[k - 1]) / length) : 0.0f;
    PointData data;
    data.Position = from + (to - from) * f;
    data.Direction = length > kMinDirection ? (to - from) / length : engine::Vector3Zero();
    return data;
}

float PathCatmullRomConverter::GetSmoothPathDistance() {
    EnsureBuilt();
    return _distances.empty() ? 0.0f : _distances.back();
}

void PathCatmullRomConverter::Reflect(engine::Reflector& r) {
    r.Field("_path", _path);
    r.Field("_resolution", _resolution);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::PathCatmullRomConverter);
