#pragma once
// The Bullet shape of a mesh collider: a triangle BVH over its own copy of the geometry, and,
// for a flat mesh, the region it covers in its plane (see PlanarContactAlgorithm).
#include "engine/math/Types.h"
#include "engine/physics/PlanarRegion.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <optional>
#include <vector>

namespace engine::detail {

// The triangle arrays live as long as the shape that points into them.
struct TriangleArrays {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;

    TriangleArrays(const std::vector<Vector3>& source, const std::vector<int>& triangles,
                   Vector3 scale);
};

class TriangleMeshShape final : private TriangleArrays, public btBvhTriangleMeshShape {
public:
    TriangleMeshShape(const std::vector<Vector3>& source, const std::vector<int>& triangles,
                      Vector3 scale);

    // nullptr unless every triangle lies in one plane.
    const PlanarRegion* planarRegion() const { return _region ? &*_region : nullptr; }
    // The region of a shape made here; nullptr for any other shape.
    static const PlanarRegion* PlanarRegionOf(const btCollisionShape& shape);

private:
    std::optional<PlanarRegion> _region;
};

} // namespace engine::detail
