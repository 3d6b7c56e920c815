#pragma once
// The world's constraint solver. Most bodies in the game are batteries lying on the ground:
// each rests on the ground alone, at the three or four corners of one face, and stays where it
// is. Such a body is solved in closed form (RestingSolution.h) and left out of Bullet's solve.
// Neighbours solved that way may touch as long as their contacts do not close. Every other body
// (one that slides, tips, lifts off, presses on or carries another body, or hangs on a joint)
// goes to Bullet's sequential impulse solver as before.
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
    // What the closed form changes of a body, kept to undo it.
    struct Before {
        btVector3 linear, angular;
        btPersistentManifold* support = nullptr;
        btScalar impulse[4], lateral1[4], lateral2[4];

        void Save(const btRigidBody& body, btPersistentManifold& support);
        void Restore(btRigidBody& body) const;
    };

    // Marks each body with its place in the group and its count of supports, and lists the
    // manifolds between two dynamic bodies; false when a manifold names a dynamic body outside
    // the group.
    bool CountSupports(btCollisionObject** bodies, int bodyCount, btPersistentManifold** manifolds,
                       int manifoldCount, btTypedConstraint** constraints, int constraintCount);
    // Solves in closed form each body resting on one static support (and nothing else but
    // other bodies).
    void SolveLoneBodies(int bodyCount, btPersistentManifold** manifolds, int manifoldCount,
                         const btContactSolverInfo& info);
    // Hands back to the iterative solver the solved bodies whose contacts with other bodies
    // need an impulse.
    void KeepTouchingNeighbours(btCollisionObject** bodies, int bodyCount,
                                const btContactSolverInfo& info);

    bool _direct = true;
    int _directCount = 0;
    std::vector<btCollisionObject*> _bodies;
    std::vector<btPersistentManifold*> _manifolds;
    std::vector<btPersistentManifold*> _neighbours;
    std::vector<Before> _before; // by place in the group
    // The bodies each body touches, by place in the group: links[start[i] .. start[i + 1]).
    std::vector<int> _start, _fill, _links, _queue;
};

} // namespace engine::detail
