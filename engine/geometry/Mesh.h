#pragma once
// Triangle geometry: vertices, triangles (three vertex indices each), per-vertex normals, texture
// coordinates and colours, and sub-meshes (runs of the triangles, one per material slot of the
// renderer that draws the mesh). Mesh colliders copy it when it is assigned to them, so a mesh may
// be changed or freed afterwards; whoever made a mesh owns it (generated meshes come back as
// std::unique_ptr).
#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A run of Mesh::triangles(): indexCount indices from indexStart (both multiples of 3).
struct SubMeshDescriptor {
    int indexStart = 0;
    int indexCount = 0;
    friend bool operator==(const SubMeshDescriptor&, const SubMeshDescriptor&) = default;
};

class Mesh final : public Object {
public:
    Mesh();

    const std::vector<Vector3>& vertices() const { return _vertices; }
    // Keeps the triangles and the texture coordinates; ones that no longer fit are the caller's
    // to replace (a renderer draws a mesh whose uv count differs from its vertex count without
    // texture coordinates and logs a warning). Normals and colours that no longer fit go.
    void SetVertices(std::span<const Vector3> vertices);
    const std::vector<int>& triangles() const { return _triangles; }
    // Throws ArgumentException when the count is not a multiple of 3 or an index refers to no
    // vertex; the mesh is unchanged then. The mesh has one sub-mesh afterwards.
    void SetTriangles(std::span<const int> triangles);
    // Sub-mesh i draws with the renderer's material slot i; a mesh whose triangles were set as
    // one list has one sub-mesh holding them all.
    int subMeshCount() const { return _subMeshes.empty() ? 1 : int(_subMeshes.size()); }
    // Throws ArgumentOutOfRangeException when index is not a sub-mesh.
    SubMeshDescriptor GetSubMesh(int index) const;
    // Replaces the triangles with these lists, one sub-mesh each in order (an empty list is an
    // empty sub-mesh); throws ArgumentException like SetTriangles, leaving the mesh unchanged.
    void SetSubMeshes(std::span<const std::vector<int>> triangleLists);
    const std::vector<Vector3>& normals() const { return _normals; }
    // Throws ArgumentException when the count differs from the vertex count (and is not 0).
    void SetNormals(std::span<const Vector3> normals);
    // Texture coordinates, one per vertex ((0, 0) is the texture's bottom left); empty for none.
    const std::vector<Vector2>& uv() const { return _uv; }
    // Throws ArgumentException when the count differs from the vertex count (and is not 0).
    void SetUV(std::span<const Vector2> uv);
    // Vertex colours, multiplied into the material's colour; empty for white.
    const std::vector<Color>& colors() const { return _colors; }
    // Throws ArgumentException when the count differs from the vertex count (and is not 0).
    void SetColors(std::span<const Color> colors);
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
    // Back to one sub-mesh: the runs would no longer match what the caller writes.
    std::vector<int>& EditTriangles() {
        ++_version;
        _subMeshes.clear();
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
    void CheckIndices(std::span<const int> triangles) const;
    // Throws ArgumentException naming the field when values is neither empty nor one per vertex.
    template <class T>
    void AssignPerVertex(std::vector<T>& target, std::span<const T> values, const char* name);

    std::vector<Vector3> _vertices;
    std::vector<int> _triangles;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uv;
    std::vector<Color> _colors;
    std::vector<SubMeshDescriptor> _subMeshes; // empty: one sub-mesh of every triangle
    std::uint64_t _version = 0;
};

} // namespace engine
