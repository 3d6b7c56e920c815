/*
 * Copies a mesh into flat, scaled arrays, lets Bullet build its triangle BVH over them and works
 * out the planar region from the same data. The shape then carries a mark in its user pointer by
 * which PlanarRegionOf recognises it later.
 */
#include "engine/physics/TriangleMeshShape.h"

namespace engine::detail {

TriangleArrays::TriangleArrays(const std::vector<Vector3>& source,
                               const std::vector<int>& triangles, Vector3 scale)
    : indices(triangles) {
    vertices.reserve(source.size() * 3);
    for (const Vector3& v : source) {
        vertices.push_back(v.x * scale.x);
        vertices.push_back(v.y * scale.y);
        vertices.push_back(v.z * scale.z);
    }
    // Bullet keeps these raw pointers instead of copying, so neither vector may be resized or
    // reassigned from here on.
    btIndexedMesh mesh;
    mesh.m_numTriangles = int(indices.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    mesh.m_triangleIndexStride = 3 * sizeof(int);
    mesh.m_numVertices = int(source.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
    mesh.m_vertexStride = 3 * sizeof(btScalar);
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = PHY_FLOAT;
    array.addIndexedMesh(mesh, PHY_INTEGER);
}

// TriangleArrays is the first base because bases are built in order: the BVH constructor already
// reads the filled array.
TriangleMeshShape::TriangleMeshShape(const std::vector<Vector3>& source,
                                     const std::vector<int>& triangles, Vector3 scale)
    : TriangleArrays(source, triangles, scale), btBvhTriangleMeshShape(&array, true),
      _region(PlanarRegion::Of(vertices, indices)) {
    // Marks the shape as one of these (see PlanarRegionOf).
    setUserPointer(static_cast<btCollisionShape*>(this));
}

const PlanarRegion* TriangleMeshShape::PlanarRegionOf(const btCollisionShape& shape) {
    // Asked by every box on the ground each time the ground is rebuilt: the mark spares a
    // dynamic_cast.
    if (shape.getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE || shape.getUserPointer() != &shape)
        return nullptr;
    // The shape type and the self-pointing mark together justify this unchecked downcast.
    return static_cast<const TriangleMeshShape&>(shape).planarRegion();
}

} // namespace engine::detail
