/*
 * Stores a body's settings in plain fields and forwards pose, velocity and force calls to a Bullet
 * body that PhysicsWorld, a friend class, works with. Changing a setting between OnEnable and
 * OnDisable asks the world to refresh the object; outside that span only the field changes. Calls
 * that need the Bullet body test _bodyAdded first: without it, poses fall back to the transform,
 * velocities read as zero, and velocity, force and sleep calls do nothing.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Exception.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"

#include <btBulletDynamicsCommon.h>

#include <string>

ENGINE_REGISTER_TYPE(engine::Rigidbody, engine::Component, "Rigidbody", "engine.Rigidbody",
                     "engine");

namespace engine {

using detail::FromBullet;
using detail::ToBullet;

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

namespace {
void Rebuild(Rigidbody& body, bool inWorld) {
    if (inWorld) PhysicsWorld::Current().Refresh(body.gameObject());
}
} // namespace

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN is rejected too: NaN <= 0 is false and would let
    // it pass. The throw comes before the assignment, so a bad value leaves the old mass in place.
    if (!(mass > 0))
        throw ArgumentOutOfRangeException(
            "A rigid body's mass must be positive, found " + std::to_string(mass) + ".", "mass");
    _mass = mass;
    Rebuild(*this, _inWorld);
}
void Rigidbody::SetIsKinematic(bool kinematic) {
    // An unchanged value returns here and spares the world a refresh.
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    Rebuild(*this, _inWorld);
}
void Rigidbody::SetUseGravity(bool useGravity) {
    if (_useGravity == useGravity) return;
    _useGravity = useGravity;
    Rebuild(*this, _inWorld);
}
void Rigidbody::SetDrag(float drag) {
    _drag = drag;
    Rebuild(*this, _inWorld);
}
void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = drag;
    Rebuild(*this, _inWorld);
}

Vector3 Rigidbody::position() const {
    return _bodyAdded ? FromBullet(_body->getWorldTransform().getOrigin()) : transform().position();
}
void Rigidbody::SetPosition(Vector3 position) {
    if (!_bodyAdded) {
        transform().SetPosition(position);
        return;
    }
    // Starts from the current pose so that the rotation survives; only the origin is replaced.
    btTransform pose = _body->getWorldTransform();
    pose.setOrigin(ToBullet(position));
    _body->setWorldTransform(pose);
    // Bullet derives the pose it hands to motion states from the interpolation transform, so it
    // has to jump along with the world transform.
    _body->setInterpolationWorldTransform(pose);
    // Passing true forces activation, which Bullet otherwise skips for static and kinematic
    // objects.
    _body->activate(true);
    _poseSet = true;
}
Quaternion Rigidbody::rotation() const {
    return _bodyAdded ? FromBullet(_body->getWorldTransform().getRotation())
                      : transform().rotation();
}
void Rigidbody::SetRotation(Quaternion rotation) {
    if (!_bodyAdded) {
        transform().SetRotation(rotation);
        return;
    }
    btTransform pose = _body->getWorldTransform();
    pose.setRotation(ToBullet(rotation));
    _body->setWorldTransform(pose);
    _body->setInterpolationWorldTransform(pose);
    _body->activate(true);
    _poseSet = true;
}
// Only records the target, so position() keeps its value for now and a later call replaces an
// earlier one. Position and rotation targets are held separately, and either may be set alone.
void Rigidbody::MovePosition(Vector3 position) { _targetPosition = position; }
void Rigidbody::MoveRotation(Quaternion rotation) { _targetRotation = rotation; }

Vector3 Rigidbody::velocity() const {
    return _bodyAdded ? FromBullet(_body->getLinearVelocity()) : Vector3(0.0f);
}
void Rigidbody::SetVelocity(Vector3 velocity) {
    if (!_bodyAdded || _isKinematic) return;
    _body->setLinearVelocity(ToBullet(velocity));
    _body->activate(true);
}
Vector3 Rigidbody::angularVelocity() const {
    return _bodyAdded ? FromBullet(_body->getAngularVelocity()) : Vector3(0.0f);
}
void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    if (!_bodyAdded || _isKinematic) return;
    _body->setAngularVelocity(ToBullet(velocity));
    _body->activate(true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!_bodyAdded || _isKinematic) return;
    const btVector3 f = ToBullet(force);
    switch (mode) {
    case ForceMode::Force:
        _body->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Bullet divides a force by the mass, so multiplying first makes the result independent of
        // it: for a mass of 2, an acceleration of 3 goes in as a force of 6 and comes out as 3.
        _body->applyCentralForce(f * _mass);
        break;
    case ForceMode::Impulse:
        _body->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        // The same scaling for an immediate change: with a mass of 2, a velocity change of 3 is an
        // impulse of 6.
        _body->applyCentralImpulse(f * _mass);
        break;
    }
    _body->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!_bodyAdded || _isKinematic) return;
    btVector3 t = ToBullet(torque);
    // Bullet will multiply the torque by the inverse inertia, and the scaling below cancels that.
    // About a principal axis with inertia 4, a request of 3 becomes a torque of 12 and yields 3
    // again.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Per unit of inertia: scale by the inertia tensor in world space.
        t = _body->getInvInertiaTensorWorld().inverse() * t;
    }
    // Torques add up until the step integrates them, while a torque impulse changes the angular
    // velocity at once.
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        _body->applyTorque(t);
    else
        _body->applyTorqueImpulse(t);
    _body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return _bodyAdded && !_isKinematic && _body->getActivationState() == ISLAND_SLEEPING;
}
void Rigidbody::WakeUp() {
    if (_bodyAdded) _body->activate(true);
}
void Rigidbody::Sleep() {
    if (_bodyAdded && !_isKinematic) {
        // Both velocities are cleared before the state changes, so that a later wake-up does not
        // resume the old motion.
        _body->setLinearVelocity(btVector3(0, 0, 0));
        _body->setAngularVelocity(btVector3(0, 0, 0));
        _body->setActivationState(ISLAND_SLEEPING);
    }
}

Collider* Rigidbody::ColliderAt(int index) const {
    // The index is ignored here because contacts on a shape that is not a compound can carry one
    // that is no child number, such as -1.
    if (_colliders.size() == 1) return _colliders.front();
    if (index < 0 || std::size_t(index) >= _colliders.size()) return nullptr;
    return _colliders[std::size_t(index)];
}

void Rigidbody::Reflect(Reflector& r) {
    r.Field("mass", _mass);
    r.Field("drag", _drag);
    r.Field("angularDrag", _angularDrag);
    r.Field("useGravity", _useGravity);
    r.Field("isKinematic", _isKinematic);
}

void Rigidbody::OnEnable() {
    // Set before the refresh, so that the world finds the flag already true.
    _inWorld = true;
    PhysicsWorld::Current().Refresh(gameObject());
}

void Rigidbody::OnDisable() {
    _inWorld = false;
    // The world may already be gone during teardown, in which case there is nothing to leave.
    if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->Remove(*this);
}

} // namespace engine
