#include "engine/physics/MeshCollider.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

#include <btBulletCollisionCommon.h>

ENGINE_REGISTER_TYPE(engine::MeshCollider, engine::Collider, "MeshCollider", "engine.MeshCollider",
                     "engine");

namespace engine {

namespace {
// The triangle arrays live as long as the shape that points into them.
struct TriangleArrays {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;

    TriangleArrays(const std::vector<Vector3>& source, const std::vector<int>& triangles, Vector3 scale)
        : indices(triangles) {
        vertices.reserve(source.size() * 3);
        for (const Vector3& v : source) {
            vertices.push_back(v.x * scale.x);
            vertices.push_back(v.y * scale.y);
            vertices.push_back(v.z * scale.z);
        }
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
};

class TriangleMeshShape final : private TriangleArrays, public btBvhTriangleMeshShape {
public:
    TriangleMeshShape(const std::vector<Vector3>& vertices, const std::vector<int>& triangles, Vector3 scale)
        : TriangleArrays(vertices, triangles, scale), btBvhTriangleMeshShape(&array, true) {}
};
} // namespace

void MeshCollider::SetSharedMesh(Mesh* mesh) {
    _sharedMesh = Ref<Mesh>(mesh);
    CopyGeometry(mesh);
    GeometryChanged();
}

void MeshCollider::CopyGeometry(const Mesh* mesh) {
    if (!mesh) {
        _vertices.clear();
        _triangles.clear();
        return;
    }
    _vertices = mesh->vertices();
    _triangles = mesh->triangles();
}

void MeshCollider::Awake() { CopyGeometry(_sharedMesh.Get()); }

void MeshCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("sharedMesh", _sharedMesh);
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(Vector3 scale) const {
    if (_triangles.size() < 3) return nullptr;
    return std::make_unique<TriangleMeshShape>(_vertices, _triangles, scale);
}

} // namespace engine
