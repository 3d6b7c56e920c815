/*
 * Edits a triangle mesh held as parallel arrays that share one vertex count. Vertices go in first,
 * because the index and per-vertex setters check their input against the current count, and they
 * do so before changing anything, so a throw leaves the mesh as it was. Each edit here raises the
 * version counter, which holders of a copy compare.
 */
#include "engine/geometry/Mesh.h"

#include "engine/core/Exception.h"
#include "engine/reflect/TypeRegistry.h"

#include <glm/geometric.hpp>

ENGINE_REGISTER_TYPE(engine::Mesh, engine::Object, "Mesh", "engine.Mesh", "engine");

namespace engine {

Mesh::Mesh() { SetName("Mesh"); }

void Mesh::SetVertices(std::span<const Vector3> vertices) {
    _vertices.assign(vertices.begin(), vertices.end());
    // Only counts are compared: replacing 4 vertices with 4 others keeps the old normals until
    // RecalculateNormals() or SetNormals() is called.
    if (!_normals.empty() && _normals.size() != _vertices.size()) _normals.clear();
    if (!_colors.empty() && _colors.size() != _vertices.size()) _colors.clear();
    ++_version;
}

void Mesh::CheckIndices(std::span<const int> triangles) const {
    if (triangles.size() % 3 != 0)
        throw ArgumentException("Failed setting triangles. The number of supplied triangle indices "
                                "must be a multiple of 3.",
                                "triangles");
    // With 4 vertices, 0 to 3 pass while -1 and 4 throw.
    for (int index : triangles)
        if (index < 0 || std::size_t(index) >= _vertices.size())
            throw ArgumentException("Failed setting triangles. Some indices are referencing out of "
                                    "bounds vertices.",
                                    "triangles");
}

void Mesh::SetTriangles(std::span<const int> triangles) {
    CheckIndices(triangles);
    _triangles.assign(triangles.begin(), triangles.end());
    _subMeshes.clear();
    ++_version;
}

SubMeshDescriptor Mesh::GetSubMesh(int index) const {
    if (index < 0 || index >= subMeshCount())
        throw ArgumentOutOfRangeException("Index was out of range. Must be non-negative and less "
                                          "than the size of the collection.",
                                          "index");
    // No stored runs means index can only be 0 here; 12 indices give {0, 12}.
    if (_subMeshes.empty()) return {0, int(_triangles.size())};
    return _subMeshes[std::size_t(index)];
}

void Mesh::SetSubMeshes(std::span<const std::vector<int>> triangleLists) {
    // Check every list before clearing, so a bad last list cannot leave the triangles half
    // replaced.
    for (const std::vector<int>& list : triangleLists) CheckIndices(list);
    _triangles.clear();
    _subMeshes.clear();
    for (const std::vector<int>& list : triangleLists) {
        // The start is the size before appending: lists of 6 and 3 indices give {0, 6} and {6, 3}.
        _subMeshes.push_back({int(_triangles.size()), int(list.size())});
        _triangles.insert(_triangles.end(), list.begin(), list.end());
    }
    ++_version;
}

template <class T>
void Mesh::AssignPerVertex(std::vector<T>& target, std::span<const T> values, const char* name) {
    // An empty span passes and removes the attribute.
    if (!values.empty() && values.size() != _vertices.size())
        throw ArgumentException(
            std::string("Mesh.") + name +
                " is out of bounds. The supplied array needs to be the same size as the "
                "Mesh.vertices array.",
            name);
    target.assign(values.begin(), values.end());
    ++_version;
}

void Mesh::SetNormals(std::span<const Vector3> normals) {
    AssignPerVertex(_normals, normals, "normals");
}

void Mesh::SetUV(std::span<const Vector2> uv) { AssignPerVertex(_uv, uv, "uv"); }

void Mesh::SetColors(std::span<const Color> colors) { AssignPerVertex(_colors, colors, "colors"); }

void Mesh::RecalculateNormals() {
    _normals.assign(_vertices.size(), Vector3(0.0f));
    // Adding to i avoids size() - 2, which would wrap around for an empty list.
    for (std::size_t i = 0; i + 2 < _triangles.size(); i += 3) {
        const int a = _triangles[i], b = _triangles[i + 1], c = _triangles[i + 2];
        // Clockwise front faces in a left-handed frame: (b - a) x (c - a) points out of the front.
        const Vector3 normal = glm::cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        // The cross product's length is twice the triangle's area, so summing it unnormalised does
        // the weighting.
        _normals[a] += normal;
        _normals[b] += normal;
        _normals[c] += normal;
    }
    for (Vector3& normal : _normals) {
        const float length = glm::length(normal);
        // A vertex without any triangle of non-zero area gets a zero normal instead of a division
        // by zero.
        normal = length > 0 ? normal / length : Vector3(0.0f);
    }
    ++_version;
}

Bounds Mesh::bounds() const {
    if (_vertices.empty()) return {};
    // Starting at the first vertex keeps the origin out: x values 5 and 7 span 5 to 7, not 0 to 7.
    Bounds bounds(_vertices.front(), Vector3(0.0f));
    for (const Vector3& vertex : _vertices) bounds.Encapsulate(vertex);
    return bounds;
}

void Mesh::Clear() {
    _vertices.clear();
    _triangles.clear();
    _normals.clear();
    _uv.clear();
    _colors.clear();
    _subMeshes.clear();
    // Raised, not reset, so a holder of an earlier version still sees a change.
    ++_version;
}

} // namespace engine
