#pragma once
// What a level design places along the track, as scene nodes: obstacle lines (their Path and
// BatteryLine or NegativeObjectsLine, without obstacles: update-obstacles lays those out),
// gates, gate pairs, traps, walls, lane markers, return triggers and stations, each an instance
// of its element template at its place on the track.
#include "LevelDesign.h"
#include "SceneJsonText.h"
#include "engine/math/Types.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tool {

// A place on the carrier's track: where it is and which way the track runs (unit, flat).
struct TrackPlace {
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 direction{0, 0, 1};
};

struct TrackSampler {
    float length = 0;   // of the smoothed track the carrier follows
    float finishAt = 0; // where the finish line stands; placements must end before it
    // The place at a distance from 0 to length.
    std::function<TrackPlace(float distance)> at;
};

// Reads element templates (with their key order) for the placements that must change one.
class TemplateSource {
public:
    explicit TemplateSource(std::filesystem::path assetsDir) : _assetsDir(std::move(assetsDir)) {}
    SceneJson Read(const std::string& path) const;

private:
    std::filesystem::path _assetsDir;
};

// The nodes of one placement (a station brings its lane marker and return trigger). Throws the
// design's AssetException (file, line, field) when it does not fit on the track.
std::vector<SceneJson> PlacementNodes(const LevelDesign& design, std::size_t index,
                                      const TrackSampler& track, const TemplateSource& templates);

// The pose of the finish: `finishAt` along the track, facing along it.
void PlaceFinish(SceneJson& finish, const TrackSampler& track);

} // namespace tool
