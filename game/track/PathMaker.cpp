#include "game/track/PathMaker.h"

#include "engine/core/Exception.h"
#include "engine/math/Vectors.h"
#include "game/GameRegistration.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

namespace {
// Far more than any track needs; beyond it the point count would not fit the path's indices.
constexpr float kMaxPointsBetweenMarkers = 1e6f;
} // namespace

void PathMaker::GetPoints() {
    engine::Transform& tracks = *_tracks;
    for (int piece = 0; piece < tracks.childCount(); ++piece) {
        engine::Transform& trackPiece = tracks.GetChild(piece);
        for (int i = 0; i < trackPiece.childCount(); ++i) {
            engine::Transform& marker = trackPiece.GetChild(i);
            if (std::ranges::find(_whiteListPointsNames, marker.name()) !=
                _whiteListPointsNames.end())
                _trackPoints.emplace_back(marker);
        }
    }
}

void PathMaker::MakePath() {
    if (_trackPoints.empty())
        throw engine::InvalidOperationException(fmt::format(
            "PathMaker \"{}\" has no track points to make the path from; collect them first.",
            name()));
    if (!(_stepDistance > 0))
        throw engine::InvalidOperationException(
            fmt::format("PathMaker \"{}\": _stepDistance must be greater than 0 (it is {}).",
                        name(), _stepDistance));
    korvane::Core::Path& path = *_path;
    // Everything is read and checked before the path is touched, so a fault leaves it as it was.
    std::vector<engine::Vector3> markers;
    std::vector<int> stepCounts;
    markers.reserve(_trackPoints.size());
    for (const auto& point : _trackPoints) markers.push_back(point->position());
    for (std::size_t k = 1; k < markers.size(); ++k) {
        const float distance = engine::Distance(markers[k - 1], markers[k]);
        const float steps = distance / _stepDistance;
        if (!(steps < kMaxPointsBetweenMarkers))
            throw engine::InvalidOperationException(
                fmt::format("PathMaker \"{}\": track points {} and {} are {} apart, too far for "
                            "_stepDistance {}.",
                            name(), k - 1, k, distance, _stepDistance));
        stepCounts.push_back(std::max(int(steps), 1));
    }

    // World positions, converted into the path's space, so the path runs through the markers
    // wherever its own object stands.
    constexpr bool world = true;
    path.ClearPoints();
    path.AddPoint(markers.front(), world);
    path.AddPoint(markers.front(), world);
    for (std::size_t k = 1; k < markers.size(); ++k) {
        const engine::Vector3 a = markers[k - 1];
        const engine::Vector3 b = markers[k];
        const int n = stepCounts[k - 1];
        for (int i = 1; i <= n; ++i)
            path.AddPoint(a + (b - a) * std::min(float(i) / float(n), 1.0f), world);
    }
    path.AddPoint(markers.back(), world);
}

void PathMaker::Reflect(engine::Reflector& r) {
    r.Field("_path", _path);
    r.Field("_tracks", _tracks);
    r.Field("_stepDistance", _stepDistance);
    r.Field("_whiteListPointsNames", _whiteListPointsNames);
    r.Field("_trackPoints", _trackPoints);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::PathMaker);
