/*
 * Stores a polygon as a list of paths and builds a flat mesh from them on demand. The path setters
 * change only the stored points; a mesh made earlier stays as it was until CreateMesh runs again.
 * CreateMesh tessellates all paths together, then places each resulting point by offset and scale
 * and, if asked, by the body's rotation and position.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/Exception.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PolygonTessellator.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <string>

ENGINE_REGISTER_TYPE(engine::PolygonCollider2D, engine::Component, "PolygonCollider2D",
                     "engine.PolygonCollider2D", "engine");

namespace engine {

namespace {
// Generated meshes are rebuilt every physics step on the main thread: one tessellator and its
// buffers serve them all.
PolygonTessellator& SharedTessellator() {
    static PolygonTessellator tessellator;
    return tessellator;
}
thread_local std::vector<Vector2> t_flat;
} // namespace

// Growing adds empty paths at the end and shrinking drops the last ones; the paths that remain
// keep their points.
void PolygonCollider2D::SetPathCount(int count) {
    if (count < 0)
        throw ArgumentOutOfRangeException(
            "The path count can't be negative, found " + std::to_string(count) + ".", "value");
    _paths.resize(std::size_t(count));
}

void PolygonCollider2D::CheckIndex(int index) const {
    if (index < 0 || index >= pathCount())
        throw ArgumentOutOfRangeException("Path " + std::to_string(index) + " is out of bounds: '" +
                                              name() + "' has " + std::to_string(pathCount()) +
                                              " paths.",
                                          "index");
}

// The reference points into _paths, so a later SetPathCount can leave it dangling.
const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    CheckIndex(index);
    return _paths[std::size_t(index)];
}

void PolygonCollider2D::SetPath(int index, std::span<const Vector2> points) {
    CheckIndex(index);
    _paths[std::size_t(index)].assign(points.begin(), points.end());
}

// The static empty list gives callers a valid reference even when there are no paths.
const std::vector<Vector2>& PolygonCollider2D::points() const {
    static const std::vector<Vector2> none;
    return _paths.empty() ? none : _paths.front();
}

int PolygonCollider2D::GetTotalPointCount() const {
    int total = 0;
    for (const auto& path : _paths) total += int(path.size());
    return total;
}

std::unique_ptr<Mesh> PolygonCollider2D::CreateMesh(bool useBodyPosition,
                                                    bool useBodyRotation) const {
    auto mesh = std::make_unique<Mesh>();
    CreateMesh(useBodyPosition, useBodyRotation, *mesh);
    return mesh;
}

void PolygonCollider2D::CreateMesh(bool useBodyPosition, bool useBodyRotation, Mesh& into) const {
    std::vector<int>& triangles = into.EditTriangles();
    SharedTessellator().Tessellate(_paths, t_flat, triangles);

    const Transform& body = transform();
    // Scale applies whatever the two flags say.
    const Vector3 scale = body.lossyScale();
    const Vector3 position = useBodyPosition ? body.position() : Vector3(0.0f);
    float cosine = 1, sine = 0;
    if (useBodyRotation) {
        const float radians = glm::radians(EulerAngles(body.rotation()).z);
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    std::vector<Vector3>& vertices = into.EditVertices();
    // One vertex per flat point, in the same order, keeps the tessellator's triangle indices
    // valid.
    vertices.resize(t_flat.size());
    for (std::size_t i = 0; i < t_flat.size(); ++i) {
        // Offset comes first, then scale, rotation about z and position. Point (1,0) with offset
        // (1,0), scale 2, a turn of 90 degrees and position (5,0) goes to (4,0), then (0,4), then
        // (5,4).
        const Vector2 p = (t_flat[i] + _offset) * Vector2(scale.x, scale.y);
        vertices[i] = Vector3(p.x * cosine - p.y * sine + position.x,
                              p.x * sine + p.y * cosine + position.y, 0.0f);
    }
    into.RecalculateNormals();
}

void PolygonCollider2D::Reflect(Reflector& r) {
    r.Field("offset", _offset);
    r.Field("paths", _paths);
}

} // namespace engine
