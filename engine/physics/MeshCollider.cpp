/*
 * Keeps a private copy of a mesh's vertices and triangle indices and builds the Bullet shape from
 * that copy, so edits to the mesh show only after it is assigned again.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/TriangleMeshShape.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::MeshCollider, engine::Collider, "MeshCollider", "engine.MeshCollider",
                     "engine");

namespace engine {

void MeshCollider::SetSharedMesh(Mesh* mesh) {
    _sharedMesh = Ref<Mesh>(mesh);
    // Copied before GeometryChanged, because BuildShape reads the copies and not the mesh.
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
    // Fewer than three indices cannot form one triangle.
    if (_triangles.size() < 3) return nullptr;
    return std::make_unique<detail::TriangleMeshShape>(_vertices, _triangles, scale);
}

} // namespace engine
