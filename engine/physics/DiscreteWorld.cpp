#include "engine/physics/DiscreteWorld.h"

namespace engine::detail {

DiscreteWorld::DiscreteWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    getDispatchInfo().m_useContinuous = false;
}

void DiscreteWorld::createPredictiveContacts(btScalar) { releasePredictiveContacts(); }

btScalar DiscreteWorld::DampingFactor::Of(btScalar newDamping, btScalar newStep) {
    if (newDamping != damping || newStep != step) {
        damping = newDamping;
        step = newStep;
        factor = btPow(btScalar(1) - damping, step);
    }
    return factor;
}

void DiscreteWorld::predictUnconstraintMotion(btScalar step) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        // A sleeping body's velocities are zero (Bullet clears them when it falls asleep), so
        // damping them would change nothing.
        if (body.isStaticOrKinematicObject() || !body.isActive()) continue;
        // As btRigidBody::applyDamping, whose extra damping of slow bodies is never enabled here.
        body.setLinearVelocity(body.getLinearVelocity() *
                               _linear.Of(body.getLinearDamping(), step));
        body.setAngularVelocity(body.getAngularVelocity() *
                                _angular.Of(body.getAngularDamping(), step));
    }
}

} // namespace engine::detail
