#pragma once
// The track of a level design as the scene holds it: the pieces' markers (where each piece
// starts; the PathMaker runs the path through them) and each piece's road, stripe and side walls
// up to the next marker.
#include "LevelDesign.h"
#include "SceneJsonText.h"
#include "engine/math/Types.h"

#include <vector>

namespace tool {

struct TrackLayout {
    std::vector<engine::Vector3> markers; // world positions on the ground, in driving order
    engine::Vector2 min{0, 0}, max{0, 0}; // the markers' extent in x and z
};

// Starts at the origin heading along +z. Straights are split into pieces of at most 15 units,
// curves into pieces of at most 6 degrees, so the straight road boxes follow the arc closely.
TrackLayout LayOutTrack(const std::vector<TrackPieceDesign>& pieces);

// The node of piece `index` (an instance of templates/TrackPiece), at its marker; every piece
// but the last carries the road, the stripe and the walls up to the next marker.
SceneJson TrackPieceNode(const TrackLayout& track, std::size_t index);

} // namespace tool
