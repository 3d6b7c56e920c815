#include "engine/physics/RestingContactSolver.h"

#include "engine/physics/RestingSolution.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

namespace engine::detail {

namespace {

// A body's state during one solve, in its user index 2: the count of its supports in this group
// (manifolds with contacts against static or kinematic objects; joints count twice), or Solved
// once it has been solved in closed form. Its user index is its place in the group.
constexpr int Solved = -1;

bool Dynamic(const btCollisionObject& object) { return !object.isStaticOrKinematicObject(); }

bool IsSolved(const btCollisionObject& object) {
    return Dynamic(object) && object.getUserIndex2() == Solved;
}

btCollisionObject& Body0(const btPersistentManifold& manifold) {
    return *const_cast<btCollisionObject*>(manifold.getBody0());
}

btCollisionObject& Body1(const btPersistentManifold& manifold) {
    return *const_cast<btCollisionObject*>(manifold.getBody1());
}

// Whether the contacts between two bodies solved on their own need no impulse: none of them
// closes faster than its target.
bool ApartAfterSolving(const btPersistentManifold& manifold, const btContactSolverInfo& info) {
    const btRigidBody* first = btRigidBody::upcast(manifold.getBody0());
    const btRigidBody* second = btRigidBody::upcast(manifold.getBody1());
    if (!first || !second) return false;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        const btVector3 relative =
            first->getVelocityInLocalPoint(point.getPositionWorldOnA() -
                                           first->getCenterOfMassPosition()) -
            second->getVelocityInLocalPoint(point.getPositionWorldOnB() -
                                            second->getCenterOfMassPosition());
        if (relative.dot(point.m_normalWorldOnB) < TargetOf(point, info) - TargetSlack)
            return false;
    }
    return true;
}

void ClearImpulses(btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        btManifoldPoint& point = manifold.getContactPoint(i);
        point.m_appliedImpulse = 0;
        point.m_appliedImpulseLateral1 = 0;
        point.m_appliedImpulseLateral2 = 0;
    }
}

} // namespace

void RestingContactSolver::Before::Save(const btRigidBody& body, btPersistentManifold& manifold) {
    linear = body.getLinearVelocity();
    angular = body.getAngularVelocity();
    support = &manifold;
    for (int i = 0; i < std::min(manifold.getNumContacts(), 4); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        impulse[i] = point.m_appliedImpulse;
        lateral1[i] = point.m_appliedImpulseLateral1;
        lateral2[i] = point.m_appliedImpulseLateral2;
    }
}

void RestingContactSolver::Before::Restore(btRigidBody& body) const {
    body.setLinearVelocity(linear);
    body.setAngularVelocity(angular);
    for (int i = 0; i < std::min(support->getNumContacts(), 4); ++i) {
        btManifoldPoint& point = support->getContactPoint(i);
        point.m_appliedImpulse = impulse[i];
        point.m_appliedImpulseLateral1 = lateral1[i];
        point.m_appliedImpulseLateral2 = lateral2[i];
    }
}

void RestingContactSolver::prepareSolve(int bodyCount, int manifoldCount) {
    btSequentialImpulseConstraintSolver::prepareSolve(bodyCount, manifoldCount);
    _directCount = 0;
}

btScalar RestingContactSolver::solveGroup(btCollisionObject** bodies, int bodyCount,
                                          btPersistentManifold** manifolds, int manifoldCount,
                                          btTypedConstraint** constraints, int constraintCount,
                                          const btContactSolverInfo& info,
                                          btIDebugDraw* debugDrawer, btDispatcher* dispatcher) {
    if (!_direct ||
        !CountSupports(bodies, bodyCount, manifolds, manifoldCount, constraints, constraintCount))
        return btSequentialImpulseConstraintSolver::solveGroup(
            bodies, bodyCount, manifolds, manifoldCount, constraints, constraintCount, info,
            debugDrawer, dispatcher);
    SolveLoneBodies(bodyCount, manifolds, manifoldCount, info);
    KeepTouchingNeighbours(bodies, bodyCount, info);
    // Bullet sets up every body a manifold names, so the solved bodies' empty manifolds go too.
    _bodies.clear();
    for (int i = 0; i < bodyCount; ++i)
        if (!IsSolved(*bodies[i])) _bodies.push_back(bodies[i]);
    if (int(_bodies.size()) == bodyCount)
        return btSequentialImpulseConstraintSolver::solveGroup(
            bodies, bodyCount, manifolds, manifoldCount, constraints, constraintCount, info,
            debugDrawer, dispatcher);
    _manifolds.clear();
    for (int i = 0; i < manifoldCount; ++i)
        if (!IsSolved(Body0(*manifolds[i])) && !IsSolved(Body1(*manifolds[i])))
            _manifolds.push_back(manifolds[i]);
    _directCount += bodyCount - int(_bodies.size());
    if (_bodies.empty() && _manifolds.empty() && constraintCount == 0) return 0;
    return btSequentialImpulseConstraintSolver::solveGroup(
        _bodies.data(), int(_bodies.size()), _manifolds.data(), int(_manifolds.size()), constraints,
        constraintCount, info, debugDrawer, dispatcher);
}

bool RestingContactSolver::CountSupports(btCollisionObject** bodies, int bodyCount,
                                         btPersistentManifold** manifolds, int manifoldCount,
                                         btTypedConstraint** constraints, int constraintCount) {
    // The user indices of the group's bodies are free scratch: nothing else in the engine uses
    // them.
    for (int i = 0; i < bodyCount; ++i) {
        bodies[i]->setUserIndex(i);
        bodies[i]->setUserIndex2(0);
    }
    const auto count = [](btCollisionObject& body, btCollisionObject& other) {
        if (Dynamic(body) && !Dynamic(other)) body.setUserIndex2(body.getUserIndex2() + 1);
    };
    _neighbours.clear();
    for (int i = 0; i < manifoldCount; ++i) {
        btPersistentManifold& manifold = *manifolds[i];
        if (manifold.getNumContacts() == 0) continue;
        btCollisionObject& first = Body0(manifold);
        btCollisionObject& second = Body1(manifold);
        // Islands keep every dynamic body of a manifold in the group; should one not be, this
        // group goes to the iterative solver untouched.
        for (const btCollisionObject* body : {&first, &second})
            if (Dynamic(*body) && (body->getUserIndex() < 0 || body->getUserIndex() >= bodyCount ||
                                   bodies[body->getUserIndex()] != body))
                return false;
        count(first, second);
        count(second, first);
        if (Dynamic(first) && Dynamic(second)) _neighbours.push_back(&manifold);
    }
    for (int i = 0; i < constraintCount; ++i) {
        // A joint holds its bodies as a support would: the body is not alone on one support.
        btRigidBody& a = constraints[i]->getRigidBodyA();
        btRigidBody& b = constraints[i]->getRigidBodyB();
        if (Dynamic(a)) a.setUserIndex2(a.getUserIndex2() + 2);
        if (Dynamic(b)) b.setUserIndex2(b.getUserIndex2() + 2);
    }
    return true;
}

void RestingContactSolver::SolveLoneBodies(int bodyCount, btPersistentManifold** manifolds,
                                           int manifoldCount, const btContactSolverInfo& info) {
    _before.resize(std::size_t(bodyCount));
    for (int i = 0; i < manifoldCount; ++i) {
        btPersistentManifold& manifold = *manifolds[i];
        if (manifold.getNumContacts() == 0) continue;
        btCollisionObject& first = Body0(manifold);
        btCollisionObject& second = Body1(manifold);
        btCollisionObject* body = nullptr;
        if (Dynamic(first) && second.isStaticObject()) body = &first;
        if (Dynamic(second) && first.isStaticObject()) body = &second;
        if (!body || body->getUserIndex2() != 1) continue;
        btRigidBody* rigid = btRigidBody::upcast(body);
        if (!rigid) continue;
        _before[std::size_t(body->getUserIndex())].Save(*rigid, manifold);
        if (SolveResting(*rigid, manifold, info)) body->setUserIndex2(Solved);
    }
}

void RestingContactSolver::KeepTouchingNeighbours(btCollisionObject** bodies, int bodyCount,
                                                  const btContactSolverInfo& info) {
    if (_neighbours.empty()) return;
    // Solved bodies that touch a body going to the iterative solver, or touch each other with
    // a contact that needs an impulse, go back to it with their velocities as they were; so do
    // the solved bodies touching those, and so on.
    _start.assign(std::size_t(bodyCount) + 1, 0);
    for (const btPersistentManifold* manifold : _neighbours) {
        ++_start[std::size_t(manifold->getBody0()->getUserIndex()) + 1];
        ++_start[std::size_t(manifold->getBody1()->getUserIndex()) + 1];
    }
    for (std::size_t i = 1; i < _start.size(); ++i) _start[i] += _start[i - 1];
    _links.resize(std::size_t(_start.back()));
    _fill.assign(_start.begin(), _start.end() - 1);
    _queue.clear();
    for (const btPersistentManifold* touching : _neighbours) {
        const btPersistentManifold& manifold = *touching;
        const int first = manifold.getBody0()->getUserIndex();
        const int second = manifold.getBody1()->getUserIndex();
        _links[std::size_t(_fill[std::size_t(first)]++)] = second;
        _links[std::size_t(_fill[std::size_t(second)]++)] = first;
        const bool bothSolved = IsSolved(Body0(manifold)) && IsSolved(Body1(manifold));
        if (bothSolved && ApartAfterSolving(manifold, info)) continue;
        _queue.push_back(first);
        _queue.push_back(second);
    }
    while (!_queue.empty()) {
        const int index = _queue.back();
        _queue.pop_back();
        btCollisionObject& body = *bodies[index];
        if (!IsSolved(body)) continue;
        _before[std::size_t(index)].Restore(*btRigidBody::upcast(&body));
        body.setUserIndex2(0);
        for (int k = _start[std::size_t(index)]; k < _start[std::size_t(index) + 1]; ++k)
            _queue.push_back(_links[std::size_t(k)]);
    }
    // The contacts left between solved bodies carried nothing this step.
    for (btPersistentManifold* manifold : _neighbours)
        if (IsSolved(Body0(*manifold)) && IsSolved(Body1(*manifold))) ClearImpulses(*manifold);
}

} // namespace engine::detail
