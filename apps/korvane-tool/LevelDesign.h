#pragma once
// A level design (`*.design.json`): the track as a sequence of straight and curved pieces, what
// stands along it (by distance and lane) and the finish's numbers. `make-level` turns one into a
// level scene; docs/architecture.md ("Level designs") describes the format.
#include "engine/editing/JsonTextEdit.h"

#include <memory>
#include <string>
#include <vector>

namespace tool {

// Names a place of the design in a fault: "<file>:<line>, field \"placements[3].count\": ...".
class DesignFaults {
public:
    DesignFaults(std::string shownName, std::string text);
    // Throws the AssetException naming the file, the line where the value at `path` starts, and
    // the field.
    [[noreturn]] void Fail(const engine::JsonPath& path, const std::string& problem) const;
    const std::string& ShownName() const { return _shown; }

private:
    std::string _shown;
    std::string _text;
    engine::JsonTextEdit _located;
};

// "placements[3].count": a JSON path written as the loaders write fields.
std::string FieldName(const engine::JsonPath& path);

struct TrackPieceDesign {
    enum class Kind { Straight, Curve };
    Kind kind = Kind::Straight;
    float length = 0; // straight: units
    float angle = 0;  // curve: degrees, positive turns right
    float radius = 0; // curve: units, to the middle of the road
    engine::JsonPath where;
};

struct PlacementDesign {
    enum class Kind { Batteries, Negatives, Gate, Pair, Trap, Wall, LaneMarker, Return, Station };
    Kind kind = Kind::Batteries;
    float at = 0;   // distance along the track, units
    float lane = 0; // sideways from the middle of the road, units, positive to the right
    int count = 0;  // batteries, negatives
    float spacing = 0;
    int value = 0;           // gate
    int left = 0, right = 0; // pair
    float length = 0;        // wall
    bool leftSide = false;   // lane marker
    bool glove = false;      // station: glove (with its brick wall) or rocket
    int slots = 0;           // station; 0: as many as its template has
    engine::JsonPath where;
};

struct FinishDesign {
    float price = 0; // batteries that fill the bar
    float bossHealth = 0;
    float damage = 0; // per attack
};

struct LevelDesign {
    std::shared_ptr<const DesignFaults> faults;
    std::string frame; // the level frame, below the assets folder
    std::vector<TrackPieceDesign> track;
    std::vector<PlacementDesign> placements;
    FinishDesign finish;
};

// Parses and checks a design's text (kinds, keys, ranges that need no track). Throws the
// AssetException of the first fault, naming the file, the line and the field.
LevelDesign ReadLevelDesign(const std::string& text, const std::string& shownName);

} // namespace tool
