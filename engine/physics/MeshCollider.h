#pragma once
// A collider made of a mesh's triangles (static or kinematic use: a moving concave body is not
// simulated). Assigning the shared mesh copies its geometry, so the mesh may be changed or freed
// afterwards; assign it again to take an edit. Replacing it every step is the intended use of
// generated ground.
#include "engine/geometry/Mesh.h"
#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

class MeshCollider final : public Collider {
public:
    Mesh* sharedMesh() const { return _sharedMesh.Get(); }
    // nullptr removes the geometry (the collider then touches nothing).
    void SetSharedMesh(Mesh* mesh);

    void Reflect(Reflector& r) override;
    void Awake() override;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;

private:
    void CopyGeometry(const Mesh* mesh);

    Ref<Mesh> _sharedMesh;
    std::vector<Vector3> _vertices;
    std::vector<int> _triangles;
};

} // namespace engine
