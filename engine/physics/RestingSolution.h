#pragma once
// The closed-form solution for a body resting on one static support: the impulses at its three or
// four contact points that leave it sticking there (no point sinking or sliding, no spin), found
// from the six equations of its motion and checked against what contacts can do (push only,
// inside the friction cone). When the checks hold this is the answer Bullet's sequential impulse
// iterations converge to.
#include <BulletDynamics/ConstraintSolver/btContactSolverInfo.h>
#include <LinearMath/btScalar.h>

class btManifoldPoint;
class btPersistentManifold;
class btRigidBody;

namespace engine::detail {

// How far a contact may end up closing faster than the solver's target for it (the targets of
// four corners need not lie in one plane): in m/s, a few hundredths of a millimetre per step at
// the game's rate.
constexpr btScalar TargetSlack = btScalar(1e-3);

// The normal velocity the iterative solver asks of a contact at its distance: a gap may close
// within the step, a penetration is taken back a fraction per step.
btScalar TargetOf(const btManifoldPoint& point, const btContactSolverInfo& info);

// Solves `body` resting on the static side of `manifold` (its only support) and writes its
// velocities and the contacts' impulses; false, changing nothing, when the contacts do not hold
// it still (it must then go to the iterative solver).
bool SolveResting(btRigidBody& body, btPersistentManifold& manifold,
                  const btContactSolverInfo& info);

} // namespace engine::detail
