/*
 * Finds the contacts between a box and a mesh, treating a flat mesh as a plane where that gives a
 * clear answer. Each processCollision first looks for a changed shape, then tries CollidePlane,
 * and falls back to CollideTriangles. The two ways fill separate manifolds, and using one clears
 * the other's contacts, so a pair is not pushed apart twice. Plane contacts are kept from one call
 * to the next while the same corners touch the same plane.
 */
#include "engine/physics/PlanarContactAlgorithm.h"

#include "engine/physics/PlanarRegion.h"
#include "engine/physics/TriangleMeshShape.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <new>

namespace engine::detail {

namespace {
bool SamePlane(const btTransform& a, const btTransform& b) {
    // Column 2 is the frame's z axis, the plane's normal. Only tilt and distance along the normal
    // count: a frame shifted 3 units within the plane still matches, one raised by 0.001 does not.
    const btVector3 normal = a.getBasis().getColumn(2);
    return normal.dot(b.getBasis().getColumn(2)) > btScalar(1) - btScalar(1e-6) &&
           std::abs((a.getOrigin() - b.getOrigin()).dot(normal)) < btScalar(1e-5);
}
} // namespace

PlanarContactAlgorithm::PlanarContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                               const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, bool swapped)
    : btActivatingCollisionAlgorithm(info, body0, body1), _swapped(swapped) {
    const btCollisionObjectWrapper* box = swapped ? body1 : body0;
    const btCollisionObjectWrapper* ground = swapped ? body0 : body1;
    // The box is body 0 of the manifold whichever way round the pair came, so normals point from
    // the ground to the box.
    _manifold =
        m_dispatcher->getNewManifold(box->getCollisionObject(), ground->getCollisionObject());
}

PlanarContactAlgorithm::~PlanarContactAlgorithm() { m_dispatcher->releaseManifold(_manifold); }

void PlanarContactAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                              const btCollisionObjectWrapper* body1,
                                              const btDispatcherInfo& info,
                                              btManifoldResult* result) {
    const btCollisionObjectWrapper* box = _swapped ? body1 : body0;
    const btCollisionObjectWrapper* ground = _swapped ? body0 : body1;
    const btCollisionShape* shape = ground->getCollisionShape();
    if (shape != _shape) {
        // A rebuilt mesh: the triangle contacts name triangles that are gone, the plane's stay
        // true while the plane does.
        _shape = shape;
        _region = TriangleMeshShape::PlanarRegionOf(*shape);
        ForgetTriangleContacts();
        // _plane still describes the previous mesh here, so the comparison has to come before it
        // is replaced.
        if (!_region || !SamePlane(_region->frame(), _plane)) ForgetPlaneContacts();
        if (_region) _plane = _region->frame();
    }
    // True means the plane's answer is final, even when that answer is no contact.
    if (_region && CollidePlane(*box, *ground, *result)) {
        ForgetTriangleContacts();
        return;
    }
    ForgetPlaneContacts();
    CollideTriangles(body0, body1, info, result);
}

bool PlanarContactAlgorithm::CollidePlane(const btCollisionObjectWrapper& box,
                                          const btCollisionObjectWrapper& ground,
                                          btManifoldResult& result) {
    const btVector3 half =
        static_cast<const btBoxShape*>(box.getCollisionShape())->getHalfExtentsWithMargin();
    // From here on x and y lie in the plane and z is the signed height over it.
    const btTransform plane = ground.getWorldTransform() * _plane;
    const btTransform local = plane.inverseTimes(box.getWorldTransform());
    // Both faces of the mesh are solid: the box is pushed back to the side its centre is on.
    const btScalar side = local.getOrigin().z() < 0 ? btScalar(-1) : btScalar(1);
    const btScalar reach = _manifold->getContactBreakingThreshold();

    btVector3 corners[8];
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), high = -low;
    // Smallest height on the side of the box's centre; negative once a corner is through. With
    // side -1, a corner at z 0.02 counts as -0.02.
    btScalar nearest = BT_LARGE_FLOAT;
    for (int i = 0; i < 8; ++i) {
        corners[i] = local(btVector3(i & 1 ? half.x() : -half.x(), i & 2 ? half.y() : -half.y(),
                                     i & 4 ? half.z() : -half.z()));
        low.setMin(corners[i]);
        high.setMax(corners[i]);
        nearest = std::min(nearest, side * corners[i].z());
    }
    if (nearest >= reach) {
        ForgetPlaneContacts();
        return true;
    }
    // The footprint is widened by the reach, so a box close to the border goes to the triangles
    // before it gets there. A turned box's footprint is larger than the box, which at worst costs
    // the slower test.
    const PlanarRegion::Cover cover =
        _region->Classify(Vector2(float(low.x() - reach), float(low.y() - reach)),
                          Vector2(float(high.x() + reach), float(high.y() + reach)), _triangle);
    if (cover == PlanarRegion::Cover::Edge) return false;
    if (cover == PlanarRegion::Cover::Outside) {
        ForgetPlaneContacts();
        return true;
    }
    // At least one corner bit will be set, as nearest is below reach, so near can't equal the 0
    // that ForgetPlaneContacts leaves in _corners. Bit 8 makes a change of side count as a change
    // of contacts.
    unsigned near = side < 0 ? 1u << 8 : 0u;
    for (int i = 0; i < 8; ++i)
        if (side * corners[i].z() < reach) near |= 1u << i;
    // A plane contact refreshed from its two anchor points has the exact depth: while the same
    // corners touch the same plane and none slid off its anchor, nothing needs adding.
    result.setPersistentManifold(_manifold);
    result.refreshContactPoints();
    // A manifold holds at most four points, so a thin box with all eight corners near still
    // expects 4. A lower count means the refresh dropped a point that drifted, and the corners are
    // added again.
    if (near == _corners &&
        _manifold->getNumContacts() == std::min(std::popcount(near & 0xffu), 4) &&
        SamePlane(plane, _planeInWorld))
        return true;
    // Each point is the corner's foot on the plane, and normal times depth leads back to the
    // corner. For a box centred above, a corner at z -0.01 gets depth -0.01, a penetration.
    const btVector3 normal = plane.getBasis().getColumn(2) * side;
    for (int i = 0; i < 8; ++i)
        if (near & (1u << i))
            result.addContactPoint(normal, plane(btVector3(corners[i].x(), corners[i].y(), 0)),
                                   side * corners[i].z());
    _corners = near;
    _planeInWorld = plane;
    return true;
}

void PlanarContactAlgorithm::CollideTriangles(const btCollisionObjectWrapper* body0,
                                              const btCollisionObjectWrapper* body1,
                                              const btDispatcherInfo& info,
                                              btManifoldResult* result) {
    // Made on first need, so a box that stays well inside a flat mesh never pays for it. It takes
    // the bodies in their given order, with the swap flag.
    if (!_triangles)
        _triangles.emplace(btCollisionAlgorithmConstructionInfo(m_dispatcher, 1), body0, body1,
                           _swapped);
    _triangles->processCollision(body0, body1, info, result);
}

void PlanarContactAlgorithm::ForgetPlaneContacts() {
    if (_manifold->getNumContacts() > 0) m_dispatcher->clearManifold(_manifold);
    _corners = 0;
}

void PlanarContactAlgorithm::ForgetTriangleContacts() {
    if (_triangles) _triangles->clearCache();
}

void PlanarContactAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    manifolds.push_back(_manifold);
    if (_triangles) _triangles->getAllContactManifolds(manifolds);
}

btCollisionAlgorithm* PlanarContactAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // Bullet owns its algorithms: they live in its pool and it runs their destructors.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(PlanarContactAlgorithm));
    return new (memory) PlanarContactAlgorithm(info, body0, body1, m_swapped);
}

} // namespace engine::detail
