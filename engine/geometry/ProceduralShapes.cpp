/*
 * Turns the parameters of five shapes into meshes, mostly by describing a profile as rings and
 * letting MeshBuilder revolve it about y. Flat ends are added as separate discs, and the rounded
 * box is built instead as six grids pushed onto a rounded surface. Each Build relies on the limits
 * its FindProblem checks, since it divides by counts and sizes without testing them again. Reflect
 * lists the fields under the same names that FindProblem reports.
 */
#include "engine/geometry/ProceduralShapes.h"

#include "engine/geometry/MeshBuilder.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

ENGINE_REGISTER_TYPE(engine::CylinderShape, engine::ProceduralShape, "CylinderShape",
                     "engine.CylinderShape", "engine");
ENGINE_REGISTER_TYPE(engine::ConeShape, engine::ProceduralShape, "ConeShape", "engine.ConeShape",
                     "engine");
ENGINE_REGISTER_TYPE(engine::TorusShape, engine::ProceduralShape, "TorusShape", "engine.TorusShape",
                     "engine");
ENGINE_REGISTER_TYPE(engine::RoundedBoxShape, engine::ProceduralShape, "RoundedBoxShape",
                     "engine.RoundedBoxShape", "engine");
ENGINE_REGISTER_TYPE(engine::ArrowShape, engine::ProceduralShape, "ArrowShape", "engine.ArrowShape",
                     "engine");

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Beyond these a typo in content would make meshes of millions of triangles.
constexpr int kMaxSegments = 256;
// A rounded box at this limit has up to 66 grid lines each way on a face, so 6 x 65 x 65 quads, or
// 50,700 triangles.
constexpr int kMaxRoundingSegments = 32;

// The first problem of a list of checks.
std::optional<ShapeProblem> First(std::initializer_list<std::optional<ShapeProblem>> checks) {
    // All checks have already run when the list arrives, so order decides only which problem is
    // reported. A limit derived from another field, such as bevel's from radius, is listed after
    // that field's own check, so the root cause is named first.
    for (const auto& check : checks)
        if (check) return check;
    return std::nullopt;
}

// v by length along the profile, 0 at its first ring and 1 at its last.
std::vector<RingPoint> AlongProfile(std::vector<RingPoint> rings) {
    std::vector<float> distance(rings.size(), 0.0f);
    for (std::size_t i = 1; i < rings.size(); ++i)
        distance[i] = distance[i - 1] + std::hypot(rings[i].radius - rings[i - 1].radius,
                                                   rings[i].height - rings[i - 1].height);
    // Needs at least one ring. Steps of length 1 and 3 give v 0, 0.25 and 1; a profile with no
    // length gets 0 throughout instead of a division by zero.
    const float total = distance.back();
    for (std::size_t i = 0; i < rings.size(); ++i)
        rings[i].v = total > 0 ? distance[i] / total : 0.0f;
    return rings;
}

// Adds the ring unless it sits where the last one does (a zero-length step between two arcs).
void AddRing(std::vector<RingPoint>& rings, RingPoint ring) {
    // The comparison is exact and ignores normals: the earlier ring's normal stays. With radius
    // 0.5, height 1 and bevel 0.5 both cylinder arcs meet at radius 0.5, height 0, and the second
    // copy would add a strip with no area.
    if (!rings.empty() && rings.back().radius == ring.radius && rings.back().height == ring.height)
        return;
    rings.push_back(ring);
}

Vector2 Slant(float fromRadius, float toRadius, float height) {
    // The profile step (toRadius - fromRadius, height) turned a quarter to its right, which is
    // outwards. From 0.5 to 0 over height 1 gives (1, 0.5), normalised to about (0.894, 0.447). A
    // height above 0 keeps the vector from being zero.
    return glm::normalize(Vector2(height, fromRadius - toRadius));
}

} // namespace

std::optional<ShapeProblem> CylinderShape::FindProblem() const {
    return First(
        {CheckAbove("radius", radius, 0), CheckAbove("height", height, 0),
         CheckCount("segments", segments, 3, kMaxSegments), CheckAtLeast("bevel", bevel, 0),
         CheckAtMost("bevel", bevel, std::min(radius, height / 2), "the radius or half the height"),
         CheckCount("bevelSegments", bevelSegments, 1, kMaxRoundingSegments)});
}

std::unique_ptr<Mesh> CylinderShape::Build() const {
    MeshBuilder b;
    const float half = height / 2;
    std::vector<RingPoint> rings;
    if (bevel > 0) {
        // Quarter circles about the rims' inner edges: bottom rim up to the side, side to top.
        auto arc = [&](float centreHeight, float from, float to) {
            for (int k = 0; k <= bevelSegments; ++k) {
                const float angle = from + (to - from) * float(k) / float(bevelSegments);
                const Vector2 normal(std::cos(angle), std::sin(angle));
                AddRing(rings, {radius - bevel + bevel * normal.x, centreHeight + bevel * normal.y,
                                normal, 0});
            }
        };
        // No ring is needed for the straight side: the strip between the end of this arc and the
        // start of the next one forms it.
        arc(-half + bevel, -kPi / 2, 0);
        arc(half - bevel, 0, kPi / 2);
    } else {
        rings = {{radius, -half, {1, 0}, 0}, {radius, half, {1, 0}, 0}};
    }
    b.Revolve(segments, AlongProfile(std::move(rings)));
    // The arcs start and end at this radius, so the discs meet them exactly. A bevel equal to the
    // radius leaves nothing to cap, and Disc divides by its radius.
    const float capRadius = radius - bevel;
    if (caps && capRadius > 0) {
        b.Disc(half, capRadius, segments, true);
        b.Disc(-half, capRadius, segments, false);
    }
    return b.Build("CylinderShape");
}

// Every field that Build reads is listed, because Shared tells meshes apart by the shape's written
// form.
void CylinderShape::Reflect(Reflector& r) {
    r.Field("radius", radius);
    r.Field("height", height);
    r.Field("segments", segments);
    r.Field("bevel", bevel);
    r.Field("bevelSegments", bevelSegments);
    r.Field("caps", caps);
}

std::optional<ShapeProblem> ConeShape::FindProblem() const {
    if (auto problem = First(
            {CheckAtLeast("radius", radius, 0), CheckAtLeast("topRadius", topRadius, 0),
             CheckAbove("height", height, 0), CheckCount("segments", segments, 3, kMaxSegments)}))
        return problem;
    // Either radius alone may be 0, which makes that end a point.
    if (radius == 0 && topRadius == 0)
        return ShapeProblem{"radius", "0 with a topRadius of 0 too leaves nothing to draw"};
    return std::nullopt;
}

std::unique_ptr<Mesh> ConeShape::Build() const {
    MeshBuilder b;
    const float half = height / 2;
    const Vector2 normal = Slant(radius, topRadius, height);
    // A pointed end is still a full ring of segments + 1 vertices at one position, each with its
    // own slanted normal, so shading stays smooth around the tip. One triangle of each quad there
    // has no area.
    b.Revolve(segments, AlongProfile({{radius, -half, normal, 0}, {topRadius, half, normal, 0}}));
    if (cap && radius > 0) b.Disc(-half, radius, segments, false);
    if (cap && topRadius > 0) b.Disc(half, topRadius, segments, true);
    return b.Build("ConeShape");
}

void ConeShape::Reflect(Reflector& r) {
    r.Field("radius", radius);
    r.Field("topRadius", topRadius);
    r.Field("height", height);
    r.Field("segments", segments);
    r.Field("cap", cap);
}

std::optional<ShapeProblem> TorusShape::FindProblem() const {
    return First({CheckAbove("radius", radius, 0), CheckAbove("tube", tube, 0),
                  CheckAtMost("tube", tube, radius, "the radius"),
                  CheckCount("segments", segments, 3, kMaxSegments),
                  CheckCount("sides", sides, 3, kMaxSegments)});
}

std::unique_ptr<Mesh> TorusShape::Build() const {
    MeshBuilder b;
    // Around the tube from its inner equator, downwards first, so the outside is to the right.
    std::vector<RingPoint> rings;
    // The last ring lies on the first so that v can end at 1 where it began at 0. With radius 0.5,
    // tube 0.15 and 12 sides, k = 0 is at radius 0.35, k = 3 at the bottom (height -0.15) and k =
    // 6 at radius 0.65.
    for (int k = 0; k <= sides; ++k) {
        const float t = float(k) / float(sides);
        const float angle = -kPi + 2 * kPi * t;
        const Vector2 normal(std::cos(angle), std::sin(angle));
        // Equal angles are equal lengths around the tube, so t serves as v without AlongProfile.
        rings.push_back({radius + tube * normal.x, tube * normal.y, normal, t});
    }
    b.Revolve(segments, rings);
    return b.Build("TorusShape");
}

void TorusShape::Reflect(Reflector& r) {
    r.Field("radius", radius);
    r.Field("tube", tube);
    r.Field("segments", segments);
    r.Field("sides", sides);
}

std::optional<ShapeProblem> RoundedBoxShape::FindProblem() const {
    const float smallest = std::min({size.x, size.y, size.z});
    return First({CheckAbove("size", size.x, 0), CheckAbove("size", size.y, 0),
                  CheckAbove("size", size.z, 0), CheckAtLeast("radius", radius, 0),
                  CheckAtMost("radius", radius, smallest / 2, "half the smallest side"),
                  CheckCount("segments", segments, 1, kMaxRoundingSegments)});
}

std::unique_ptr<Mesh> RoundedBoxShape::Build() const {
    MeshBuilder b;
    const Vector3 half = size / 2.0f;
    // The box that remains when the rounding is taken off. FindProblem holds radius to half the
    // smallest side, so no component is negative and the clamp below has ordered bounds.
    const Vector3 inner = half - Vector3(radius);
    // Where grid lines cross one axis of a face: the flat middle, then equal angles over each
    // rounded edge up to 45 degrees (the neighbouring face takes the other half of the turn).
    auto samples = [&](float innerHalf) {
        std::vector<float> at;
        const int rounding = radius > 0 ? segments : 0;
        // With 3 segments the lines stand at 15, 30 and 45 degrees, which is 0.268, 0.577 and 1
        // times radius beyond the flat part. The tangent of 45 degrees is 1, so the outermost line
        // falls on the box's edge.
        for (int k = rounding; k >= 1; --k)
            at.push_back(-innerHalf - radius * std::tan(kPi / 4 * float(k) / float(segments)));
        at.push_back(-innerHalf);
        // When the rounding uses up the whole side both middle lines coincide, so only one is
        // kept.
        if (innerHalf > 0) at.push_back(innerHalf);
        for (int k = 1; k <= rounding; ++k)
            at.push_back(innerHalf + radius * std::tan(kPi / 4 * float(k) / float(segments)));
        return at;
    };
    // The cube's faces: outward axis, then the texture's right and up seen from outside.
    const Vector3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    // Quad's winding depends on right and up being as seen from outside; swapping them in a row
    // would turn that face inwards.
    const Vector3 faces[6][3] = {{x, z, y},   {-x, -z, y}, {y, x, z},
                                 {-y, x, -z}, {z, -x, y},  {-z, x, y}};
    for (const auto& [normal, right, up] : faces) {
        // The absolute axis picks out one component of half, whatever the sign of the direction.
        const float halfRight = glm::dot(glm::abs(right), half);
        const float halfUp = glm::dot(glm::abs(up), half);
        const std::vector<float> across = samples(glm::dot(glm::abs(right), inner));
        const std::vector<float> along = samples(glm::dot(glm::abs(up), inner));
        const int start = b.vertexCount();
        for (float v : along)
            for (float u : across) {
                const Vector3 onBox =
                    normal * glm::dot(glm::abs(normal), half) + right * u + up * v;
                // Each point on the sharp box is pulled to radius from its nearest point on the
                // inner box. For size 1 and radius 0.1, the corner (0.5, 0.5, 0.5) has its core at
                // 0.4 on each axis and ends near 0.458. In the flat middle only the normal's axis
                // differs, so the point stays put.
                const Vector3 core = glm::clamp(onBox, -inner, inner);
                const Vector3 out = onBox - core;
                const float length = glm::length(out);
                // With radius 0 the point and its core coincide, and dividing by length would give
                // NaN.
                const Vector3 direction = length > 0 ? out / length : normal;
                // Texture coordinates come from the flat position before rounding, so the
                // outermost lines get exactly 0 and 1.
                b.Vertex(radius > 0 ? core + direction * radius : onBox,
                         radius > 0 ? direction : normal,
                         {(u + halfRight) / (2 * halfRight), (v + halfUp) / (2 * halfUp)});
            }
        const int row = int(across.size());
        for (int j = 0; j + 1 < int(along.size()); ++j)
            for (int i = 0; i + 1 < row; ++i) {
                const int a = start + j * row + i;
                b.Quad(a, a + row, a + row + 1, a + 1);
            }
    }
    return b.Build("RoundedBoxShape");
}

void RoundedBoxShape::Reflect(Reflector& r) {
    r.Field("size", size);
    r.Field("radius", radius);
    r.Field("segments", segments);
}

std::optional<ShapeProblem> ArrowShape::FindProblem() const {
    // A headLength equal to the length is allowed and leaves a shaft of no length.
    return First({CheckAbove("length", length, 0), CheckAbove("shaftRadius", shaftRadius, 0),
                  CheckAbove("headRadius", headRadius, 0),
                  CheckAtLeast("headRadius", headRadius, shaftRadius),
                  CheckAbove("headLength", headLength, 0),
                  CheckAtMost("headLength", headLength, length, "the length"),
                  CheckCount("segments", segments, 3, kMaxSegments)});
}

std::unique_ptr<Mesh> ArrowShape::Build() const {
    MeshBuilder b;
    // Built upright (the tail down), then turned so +y points along +z.
    const float tail = -length / 2, neck = length / 2 - headLength, tip = length / 2;
    b.Disc(tail, shaftRadius, segments, false);
    b.Revolve(segments,
              AlongProfile({{shaftRadius, tail, {1, 0}, 0}, {shaftRadius, neck, {1, 0}, 0}}));
    // The flat underside of the head, walked outwards so that its outside is downwards. The rings
    // at the neck are repeated with other normals to keep both edges sharp; equal radii would
    // leave a ring with no area.
    if (headRadius > shaftRadius)
        b.Revolve(segments,
                  AlongProfile({{shaftRadius, neck, {0, -1}, 0}, {headRadius, neck, {0, -1}, 0}}));
    const Vector2 slant = Slant(headRadius, 0, headLength);
    b.Revolve(segments, AlongProfile({{headRadius, neck, slant, 0}, {0, tip, slant, 0}}));
    // Comes last so that it turns every piece: the tip at (0, length/2, 0) moves to (0, 0,
    // length/2). A rotation does not mirror, so the winding holds.
    b.Rotate(0, glm::angleAxis(kPi / 2, Vector3(1, 0, 0)));
    return b.Build("ArrowShape");
}

void ArrowShape::Reflect(Reflector& r) {
    r.Field("length", length);
    r.Field("shaftRadius", shaftRadius);
    r.Field("headRadius", headRadius);
    r.Field("headLength", headLength);
    r.Field("segments", segments);
}

} // namespace engine
