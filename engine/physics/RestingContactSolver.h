#pragma once
// The world's constraint solver. Most bodies in the game are batteries lying on the ground:
// each touches only the ground, at the three or four corners of one face, and stays where it
// is. Such a body is solved in closed form: the impulses at its corners that leave it sticking
// to its support (no corner sinking or sliding, no spin) follow from six equations, and when all
// of them push and stay inside the friction cone that is the answer Bullet's iterations would
// converge to. Every other body (one that slides, tips, lifts off, touches another body or
// hangs on a joint) and every body whose closed-form answer fails a check goes to Bullet's
// sequential impulse solver as before.
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include <vector>

class btPersistentManifold;
class btRigidBody;

namespace engine::detail {

class RestingContactSolver final : public btSequentialImpulseConstraintSolver {
public:
    btScalar solveGroup(btCollisionObject** bodies, int bodyCount, btPersistentManifold** manifolds,
                        int manifoldCount, btTypedConstraint** constraints, int constraintCount,
                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                        btDispatcher* dispatcher) override;
    void prepareSolve(int bodyCount, int manifoldCount) override;

    // Off: every body goes to Bullet's solver.
    bool direct() const { return _direct; }
    void SetDirect(bool direct) { _direct = direct; }
    // The bodies solved in closed form during the last step.
    int directCount() const { return _directCount; }

private:
    bool _direct = true;
    int _directCount = 0;
    std::vector<btCollisionObject*> _bodies;
    std::vector<btPersistentManifold*> _manifolds;
};

// Solves `body` resting on the static side of `manifold` (its only contacts) and writes its
// velocities and the contacts' impulses; false, changing nothing, when the contacts do not hold
// it still (it must then go to the iterative solver).
bool SolveResting(btRigidBody& body, btPersistentManifold& manifold,
                  const btContactSolverInfo& info);

} // namespace engine::detail
