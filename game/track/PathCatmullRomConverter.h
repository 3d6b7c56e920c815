#pragma once
// The smoothed track: built once, on the first query, as a Catmull–Rom polyline through the
// on-path points of the Path beside it (world space), then answers position and direction by
// distance along it. Changes to the Path after the first query are not picked up.
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "korvane/Core/Path.h"

#include <vector>

namespace game {

class PathCatmullRomConverter final : public engine::Component {
public:
    struct PointData {
        engine::Vector3 Position{0, 0, 0};
        engine::Vector3 Direction{0, 0, 0}; // unit, or zero where undefined
    };

    // Empty: the Path on this object.
    engine::Ref<korvane::Core::Path> _path;
    // Samples per segment; below 1 counts as 1.
    int _resolution = 5;

    // Builds the polyline from the path now (without caching it): empty when the path has fewer
    // than three on-path points.
    void GetSmoothPath(std::vector<engine::Vector3>& smoothPath) const;
    // The place at a distance along the smooth path: a negative distance gives its first point,
    // one at or past its end gives zero position and direction.
    PointData GetDatasAtDistance(float distance);
    // The length of the smooth path (built on first use).
    float GetSmoothPathDistance();

    // The cached polyline (empty until the first query).
    const std::vector<engine::Vector3>& SmoothPath() const { return _smoothPath; }

    void Reflect(engine::Reflector& r) override;

private:
    korvane::Core::Path& TargetPath() const;
    void EnsureBuilt();

    std::vector<engine::Vector3> _smoothPath;
    // _distances[k]: length of the polyline from its first point to point k, for binary search.
    std::vector<float> _distances;
};

} // namespace game
