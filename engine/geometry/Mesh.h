#pragma once
// Triangle geometry: vertices, triangles (three vertex indices each), per-vertex normals and
// texture coordinates. Mesh colliders copy it when it is assigned to them, so a mesh may be
// changed or freed afterwards; whoever made a mesh owns it (generated meshes come back as
// std::unique_ptr).
#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Mesh final : public Object {
public:
    Mesh();

    const std::vector<Vector3>& vertices() const { return _vertices; }
    // Keeps the triangles and the texture coordinates; ones that no longer fit are the caller's
    // to replace (a renderer draws a mesh whose uv count differs from its vertex count without
    // texture coordinates and logs a warning).
    void SetVertices(std::span<const Vector3> vertices);
    const std::vector<int>& triangles() const { return _triangles; }
    // Throws ArgumentException when the count is not a multiple of 3 or an index refers to no
    // vertex; the mesh is unchanged then.
    void SetTriangles(std::span<const int> triangles);
    const std::vector<Vector3>& normals() const { return _normals; }
    // Throws ArgumentException when the count differs from the vertex count (and is not 0).
    void SetNormals(std::span<const Vector3> normals);
    // Texture coordinates, one per vertex ((0, 0) is the texture's bottom left); empty for none.
    const std::vector<Vector2>& uv() const { return _uv; }
    // Throws ArgumentException when the count differs from the vertex count (and is not 0).
    void SetUV(std::span<const Vector2> uv);
    // Area-weighted average of the adjacent triangles' normals (left-handed winding: clockwise
    // seen from the front).
    void RecalculateNormals();

    Bounds bounds() const;
    void Clear();
    // Changes on every edit, so a holder can tell the geometry is not what it copied.
    std::uint64_t version() const { return _version; }

    // Fills the mesh in place, reusing its buffers (generated meshes rebuilt every step).
    std::vector<Vector3>& EditVertices() {
        ++_version;
        return _vertices;
    }
    std::vector<int>& EditTriangles() {
        ++_version;
        return _triangles;
    }
    std::vector<Vector2>& EditUV() {
        ++_version;
        return _uv;
    }
    std::vector<Vector3>& EditNormals() {
        ++_version;
        return _normals;
    }

private:
    // Throws ArgumentException naming the field when values is neither empty nor one per vertex.
    template <class T>
    void AssignPerVertex(std::vector<T>& target, std::span<const T> values, const char* name);

    std::vector<Vector3> _vertices;
    std::vector<int> _triangles;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uv;
    std::uint64_t _version = 0;
};

} // namespace engine
