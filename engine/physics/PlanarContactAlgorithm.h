#pragma once
// Boxes against mesh colliders: over the inside of a flat mesh (generated ground) the mesh is a
// plane touched at the box's corners, one cheap test instead of a GJK run per triangle; near its
// border, or for other meshes, Bullet's convex-against-triangles test decides.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <LinearMath/btTransform.h>

#include <optional>

class btCollisionShape;
class btPersistentManifold;

namespace engine::detail {

class PlanarRegion;

// The plane's contacts survive the mesh being rebuilt in the same plane, so resting boxes keep
// their warm start while the ground is cut around them.
class PlanarContactAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    PlanarContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                           const btCollisionObjectWrapper* body0,
                           const btCollisionObjectWrapper* body1, bool swapped);
    ~PlanarContactAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                          btManifoldResult* result) override;
    // The engine steps discretely; no time of impact is asked for.
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // Registered for (box, triangle mesh) and, swapped, (triangle mesh, box).
    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm*
        CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                 const btCollisionObjectWrapper* body0,
                                 const btCollisionObjectWrapper* body1) override;
    };

private:
    // Returns false when the box is not wholly on the mesh's inside or outside.
    bool CollidePlane(const btCollisionObjectWrapper& box, const btCollisionObjectWrapper& ground,
                      btManifoldResult& result);
    void CollideTriangles(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                          btManifoldResult* result);
    void ForgetPlaneContacts();
    void ForgetTriangleContacts();

    bool _swapped;
    btPersistentManifold* _manifold = nullptr; // the plane's contacts
    std::optional<btConvexConcaveCollisionAlgorithm> _triangles;
    const btCollisionShape* _shape = nullptr; // the mesh the contacts were made against
    const PlanarRegion* _region = nullptr;
    int _triangle = -1;                              // of _region, under the box's centre last time
    btTransform _plane = btTransform::getIdentity(); // of _region, in the mesh's frame
    // The corners (bit i = corner i, bit 8 = below the plane) whose contacts the manifold holds,
    // and where the plane was in the world when they were made.
    unsigned _corners = 0;
    btTransform _planeInWorld = btTransform::getIdentity();
};

} // namespace engine::detail
