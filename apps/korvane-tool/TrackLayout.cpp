/*
 * Converts a design's straights and curves into marker positions and the scene nodes drawn between
 * them. LayOutTrack walks the pieces from the origin, carrying position and heading from one to
 * the next, and records a marker after every step. TrackPieceNode then takes one marker and its
 * successor and builds the boxes spanning the gap, so the markers must be complete before any node
 * is made.
 */
#include "TrackLayout.h"

#include "engine/math/Vectors.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tool {

using engine::Vector3;
using json = SceneJson;

namespace {

constexpr float kMaxStraightPiece = 15;
constexpr float kMaxCurvePieceDegrees = 6;
constexpr float kRoadWidth = 10;
// With walls 0.4 wide, the inner face is at 5.1, just outside the road's edge at 5.
constexpr float kWallOffset = 5.3f; // from the middle of the road to a wall's middle
// The road runs a little past both markers and the walls a little less, so neighbouring pieces
// overlap where the track bends.
constexpr float kRoadOverlap = 0.6f;
constexpr float kWallOverlap = 0.4f;

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }

json Box(const std::string& name, Vector3 position, float yaw, Vector3 scale) {
    return {{"name", name},
            {"position", Triple(position.x, position.y, position.z)},
            {"rotation", Triple(0, yaw, 0)},
            {"scale", Triple(scale.x, scale.y, scale.z)}};
}

json Drawn(json node, const std::string& material) {
    node["components"] = json::array({{{"type", "MeshFilter"}, {"primitive", "Cube"}},
                                      {{"type", "MeshRenderer"}, {"materials", {material}}}});
    return node;
}

} // namespace

TrackLayout LayOutTrack(const std::vector<TrackPieceDesign>& pieces) {
    TrackLayout track;
    Vector3 at{0, 0, 0};
    float heading = 0; // radians from +z towards +x
    track.markers.push_back(at);
    // Adds one marker, so n steps give n + 1 markers, the first being the origin. Heading changes
    // only after the move, because the chord's direction depends on the heading at its start.
    auto advance = [&](float length, float turn) {
        // Along the chord of the arc: the marker lands exactly on the curve.
        const float middle = heading + turn / 2;
        at += Vector3(std::sin(middle), 0, std::cos(middle)) * length;
        heading += turn;
        track.markers.push_back(at);
    };
    for (const TrackPieceDesign& piece : pieces) {
        if (piece.kind == TrackPieceDesign::Kind::Straight) {
            // A straight of 40 gives ceil(2.67) = 3 steps of 13.33. The minimum of 1 keeps a zero
            // length from dividing by zero.
            const int steps = std::max(1, int(std::ceil(piece.length / kMaxStraightPiece)));
            for (int i = 0; i < steps; ++i) advance(piece.length / float(steps), 0);
            continue;
        }
        const int steps =
            std::max(1, int(std::ceil(std::abs(piece.angle) / kMaxCurvePieceDegrees)));
        // The sign of the angle stays in turn and decides the side, positive towards +x, while the
        // chord length uses its absolute value. An angle of 90 at radius 20 gives 15 steps of 6
        // degrees, each with a chord of 40 * sin(3 degrees), about 2.09.
        const float turn = Radians(piece.angle) / float(steps);
        const float chord = 2 * piece.radius * std::sin(std::abs(turn) / 2);
        for (int i = 0; i < steps; ++i) advance(chord, turn);
    }
    // Starting from a real marker keeps the extent free of points that are not on the track. The y
    // of min and max holds z.
    track.min = track.max = {at.x, at.z};
    for (const Vector3& marker : track.markers) {
        track.min = {std::min(track.min.x, marker.x), std::min(track.min.y, marker.z)};
        track.max = {std::max(track.max.x, marker.x), std::max(track.max.y, marker.z)};
    }
    return track;
}

json TrackPieceNode(const TrackLayout& track, std::size_t index) {
    const Vector3 from = track.markers[index];
    json node = {{"template", "templates/TrackPiece.template.json"},
                 {"name", fmt::format("Piece{:02}", index)},
                 {"position", Triple(from.x, from.y, from.z)}};
    if (index + 1 >= track.markers.size()) return node;
    const Vector3 along = track.markers[index + 1] - from;
    const float length = engine::Magnitude(along);
    // Measured from +z towards +x like the heading in LayOutTrack, so a piece along +x gets a yaw
    // of 90.
    const float yaw = std::atan2(along.x, along.z) * 180 / std::numbers::pi_v<float>;
    const Vector3 middle = along / 2.0f;
    // For a piece along +z this is +x. Two markers at the same spot have no direction, so +x
    // stands in and no division by zero occurs.
    const Vector3 right = length > 0 ? Vector3(along.z, 0, -along.x) / length : Vector3(1, 0, 0);
    // Child positions are offsets from the marker. Road and stripe are equally thick, so the
    // road's 0.01 drop leaves the stripe's top visible above it; half the piece's length makes the
    // stripe a dash.
    node["children"] = json::array({
        Drawn(Box("Road", middle + Vector3(0, -0.01f, 0), yaw,
                  {kRoadWidth, 0.04f, length + kRoadOverlap}),
              "materials/Road.asset.json"),
        Drawn(Box("Stripe", middle, yaw, {0.18f, 0.04f, length / 2}),
              "materials/RoadStripe.asset.json"),
    });
    for (const auto& [name, side] : {std::pair{"WallLeft", -1.0f}, std::pair{"WallRight", 1.0f}}) {
        json wall = Box(name, middle + right * (side * kWallOffset) + Vector3(0, 0.4f, 0), yaw,
                        {0.4f, 0.8f, length + kWallOverlap});
        wall["template"] = "templates/Wall.template.json";
        node["children"].push_back(wall);
    }
    return node;
}

} // namespace tool
