#include "engine/physics/RestingSolution.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

namespace engine::detail {

btScalar TargetOf(const btManifoldPoint& point, const btContactSolverInfo& info) {
    const btScalar depth = point.getDistance() + info.m_linearSlop;
    return depth > 0 ? -depth / info.m_timeStep : -depth * info.m_erp / info.m_timeStep;
}

namespace {

// What the closed form covers of a contact point: plain friction, no bounce, no per-point
// softness or anchors.
bool PlainPoint(const btManifoldPoint& point) {
    return point.m_combinedRestitution == 0 && point.m_combinedRollingFriction == 0 &&
           point.m_combinedSpinningFriction == 0 &&
           (point.m_contactPointFlags & ~BT_CONTACT_FLAG_LATERAL_FRICTION_INITIALIZED) == 0;
}

// What the closed form needs of the body itself: free to move and turn every way, with no
// gyroscopic term (which Bullet's solver would add).
bool Eligible(const btRigidBody& body) {
    const btVector3& inverseInertia = body.getInvInertiaDiagLocal();
    return body.getLinearFactor() == btVector3(1, 1, 1) &&
           body.getAngularFactor() == btVector3(1, 1, 1) &&
           !(body.getFlags() &
             (BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD |
              BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)) &&
           body.getInvMass() > 0 && inverseInertia.x() > 0 && inverseInertia.y() > 0 &&
           inverseInertia.z() > 0;
}

// The contact points seen from the body: the normal points from the support into it.
struct Corners {
    int count = 0;
    btVector3 normal, across, along; // across and along span the contact plane
    btVector3 arm[4];                // from the centre of mass to each corner
    btScalar target[4];              // the normal velocity the solver asks of each corner
    btScalar friction[4];
    // A corner's lever for turning the body, g = arm x normal, in (across, along): its normal
    // velocity is v.n + w.g, and a push p along the normal turns the body by p g.
    btScalar g1[4], g2[4];
    // Inverse of the sums [n, sum g; sum g, sum g g^T]: solves both for the velocities that
    // meet the targets best and for the least normal pushes that give a push and a turn.
    btMatrix3x3 solve;
    btScalar height = 0; // of the centre of mass over the corners, on average

    bool Gather(const btRigidBody& body, const btPersistentManifold& manifold,
                const btContactSolverInfo& info);
    bool MeasureLevers();
    btScalar NormalVelocity(const btVector3& fit, int i) const {
        return fit.x() + fit.y() * g1[i] + fit.z() * g2[i];
    }
    // The least normal pushes that give the body the push along the normal and the turn (its
    // part in the plane).
    void NormalPushes(btScalar push, const btVector3& turn, btScalar* out) const {
        const btVector3 p = solve * btVector3(push, turn.dot(across), turn.dot(along));
        for (int i = 0; i < count; ++i) out[i] = NormalVelocity(p, i);
    }
    bool ShareImpulses(const btVector3& push, const btVector3& turn, btScalar* impulse) const;
};

bool Corners::Gather(const btRigidBody& body, const btPersistentManifold& manifold,
                     const btContactSolverInfo& info) {
    count = manifold.getNumContacts();
    if (count < 3 || count > 4) return false;
    const btScalar side = manifold.getBody0() == &body ? 1 : -1;
    normal = manifold.getContactPoint(0).m_normalWorldOnB * side;
    const btVector3 center = body.getCenterOfMassPosition();
    for (int i = 0; i < count; ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        if (!PlainPoint(point) || point.m_normalWorldOnB.dot(normal) * side < btScalar(1 - 1e-5))
            return false;
        // Deep corners are pushed out by the split impulse, which only Bullet's solver runs.
        if (info.m_splitImpulse &&
            point.getDistance() + info.m_linearSlop < info.m_splitImpulsePenetrationThreshold)
            return false;
        arm[i] = (side > 0 ? point.getPositionWorldOnA() : point.getPositionWorldOnB()) - center;
        target[i] = TargetOf(point, info);
        friction[i] = point.m_combinedFriction;
        height -= arm[i].dot(normal) / btScalar(count);
    }
    return MeasureLevers();
}

bool Corners::MeasureLevers() {
    btPlaneSpace1(normal, across, along);
    btMatrix3x3 sums(btScalar(count), 0, 0, 0, 0, 0, 0, 0, 0);
    for (int i = 0; i < count; ++i) {
        const btVector3 g = arm[i].cross(normal);
        g1[i] = g.dot(across);
        g2[i] = g.dot(along);
        sums[0][1] += g1[i];
        sums[0][2] += g2[i];
        sums[1][1] += g1[i] * g1[i];
        sums[1][2] += g1[i] * g2[i];
        sums[2][2] += g2[i] * g2[i];
    }
    sums[1][0] = sums[0][1];
    sums[2][0] = sums[0][2];
    sums[2][1] = sums[1][2];
    // Corners on one line cannot hold the body up.
    const btScalar n = btScalar(count);
    const btScalar spread1 = sums[1][1] - sums[0][1] * sums[0][1] / n;
    const btScalar spread2 = sums[2][2] - sums[0][2] * sums[0][2] / n;
    const btScalar spread12 = sums[1][2] - sums[0][1] * sums[0][2] / n;
    const btScalar spread = spread1 + spread2;
    if (spread <= 0 || spread1 * spread2 - spread12 * spread12 < btScalar(1e-4) * spread * spread)
        return false;
    solve = sums.inverse();
    return true;
}

// The corners' impulses (normal push and friction) that give the body `push` and `turn`;
// false when one would pull or slip. A sideways push at the corners also tips the body, which
// the normal pushes must carry: they are first guessed with the friction's leverage at the
// mean height, the sideways push is shared in proportion to them (the corners that press
// hardest grip hardest), the turn about the normal is taken around the corners' centroid, and
// the normal pushes are solved again for the friction as shared.
bool Corners::ShareImpulses(const btVector3& push, const btVector3& turn, btScalar* impulse) const {
    const btVector3 sideways = push - normal * push.dot(normal);
    NormalPushes(push.dot(normal), turn + normal.cross(sideways) * height, impulse);
    btScalar total = 0;
    for (int i = 0; i < count; ++i) total += std::max(impulse[i], btScalar(0));
    if (total <= 0) return false;
    btVector3 centroid(0, 0, 0), pressure(0, 0, 0);
    btScalar share[4];
    for (int i = 0; i < count; ++i) {
        share[i] = std::max(impulse[i], btScalar(0)) / total;
        centroid += arm[i] / btScalar(count);
        pressure += arm[i] * share[i];
    }
    btVector3 offset[4];
    btScalar offsetSquares = 0;
    for (int i = 0; i < count; ++i) {
        offset[i] = arm[i] - centroid;
        offset[i] -= normal * offset[i].dot(normal);
        offsetSquares += offset[i].length2();
    }
    const btScalar twist = (turn - pressure.cross(sideways)).dot(normal);
    btVector3 drag[4];
    btVector3 dragTurn(0, 0, 0);
    for (int i = 0; i < count; ++i) {
        drag[i] = sideways * share[i] + normal.cross(offset[i]) * (twist / offsetSquares);
        dragTurn += arm[i].cross(drag[i]);
    }
    NormalPushes(push.dot(normal), turn - dragTurn, impulse);
    for (int i = 0; i < count; ++i)
        if (impulse[i] < 0 ||
            drag[i].length2() > friction[i] * friction[i] * impulse[i] * impulse[i])
            return false;
    return true;
}

} // namespace

bool SolveResting(btRigidBody& body, btPersistentManifold& manifold,
                  const btContactSolverInfo& info) {
    Corners corners;
    if (!Eligible(body) || !corners.Gather(body, manifold, info)) return false;

    // The velocities that meet the corners' targets best, with no slip at the corners (which
    // also stops the spin about the normal).
    btVector3 sums(0, 0, 0);
    for (int i = 0; i < corners.count; ++i)
        sums += btVector3(1, corners.g1[i], corners.g2[i]) * corners.target[i];
    const btVector3 fit = corners.solve * sums;
    for (int i = 0; i < corners.count; ++i)
        if (corners.NormalVelocity(fit, i) < corners.target[i] - TargetSlack) return false;
    const btVector3 spin = corners.across * fit.y() + corners.along * fit.z();
    const btVector3 velocity =
        corners.normal * fit.x() + spin.cross(corners.normal) * corners.height;

    // The push and turn that take the body there from where forces alone would have it.
    const btScalar step = info.m_timeStep;
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    const btVector3 freeVelocity =
        body.getLinearVelocity() + body.getTotalForce() * (body.getInvMass() * step);
    const btVector3 freeSpin =
        body.getAngularVelocity() + body.getInvInertiaTensorWorld() * body.getTotalTorque() * step;
    const btVector3 push = (velocity - freeVelocity) / body.getInvMass();
    // The world inertia R diag(I) R^T applied to the change of spin.
    const btVector3 turn = basis * (((spin - freeSpin) * basis) / body.getInvInertiaDiagLocal());
    btScalar impulse[4];
    if (!corners.ShareImpulses(push, turn, impulse)) return false;

    body.setLinearVelocity(velocity);
    body.setAngularVelocity(spin);
    for (int i = 0; i < corners.count; ++i) {
        btManifoldPoint& point = manifold.getContactPoint(i);
        point.m_appliedImpulse = impulse[i];
        point.m_appliedImpulseLateral1 = 0;
        point.m_appliedImpulseLateral2 = 0;
    }
    return true;
}

} // namespace engine::detail
