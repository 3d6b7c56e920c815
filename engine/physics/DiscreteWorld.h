#pragma once
// Bullet's discrete world without the passes continuous collision needs: no body here uses it,
// so nothing predicts where awake bodies would be at the end of the step (neither to make
// contacts ahead of fast bodies nor to stretch their bounds over the step's sweep).
#include <btBulletDynamicsCommon.h>

namespace engine::detail {

class DiscreteWorld final : public btDiscreteDynamicsWorld {
public:
    DiscreteWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                  btConstraintSolver* solver, btCollisionConfiguration* configuration);

    void createPredictiveContacts(btScalar step) override;
    // Only damps the awake dynamic bodies' velocities (the rest of Bullet's pass predicts).
    void predictUnconstraintMotion(btScalar step) override;

private:
    // (1 - damping)^step for the last damping and step seen: bodies share a handful of values,
    // so the two powers Bullet's applyDamping takes per body and step are mostly skipped.
    struct DampingFactor {
        btScalar damping = -1, step = -1, factor = 1;
        btScalar Of(btScalar damping, btScalar step);
    };
    DampingFactor _linear, _angular;
};

} // namespace engine::detail
