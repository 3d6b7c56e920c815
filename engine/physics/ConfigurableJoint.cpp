/*
 * Turns the joint's settings into a Bullet 6-DOF spring constraint and keeps it in step with them.
 * Setters and OnEnable only mark the joint dirty; Sync, run before each step, compares the bodies
 * with those of the last build and, if anything changed, drops the constraint and builds a new
 * one. A build goes from the joint frame to the limits, the drive and the break threshold, and
 * adds the constraint to the world last. Drop undoes all of it and also serves Sync itself.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_TYPE(engine::ConfigurableJoint, engine::Component, "ConfigurableJoint",
                     "engine.ConfigurableJoint", "engine");

namespace engine {

using detail::ToBullet;

void SoftJointLimit::Reflect(Reflector& r) {
    r.Field("limit", limit);
    r.Field("bounciness", bounciness);
    r.Field("contactDistance", contactDistance);
}

void JointDrive::Reflect(Reflector& r) {
    r.Field("positionSpring", positionSpring);
    r.Field("positionDamper", positionDamper);
    r.Field("maximumForce", maximumForce);
}

namespace {
struct Range {
    float lower, upper;
};

// Bullet's 6-DOF constraint reads lower == upper as locked and lower > upper as free.
Range RangeOf(ConfigurableJointMotion motion, float low, float high) {
    switch (motion) {
    case ConfigurableJointMotion::Locked:
        return {0, 0};
    case ConfigurableJointMotion::Limited:
        // Limits given in the wrong order are sorted, since lower > upper would read as free: 30
        // and -20 become -20..30. A limit of 0 on both sides acts as locked.
        return {std::min(low, high), std::max(low, high)};
    case ConfigurableJointMotion::Free:
        break;
    }
    return {1, -1};
}

float Radians(float degrees) { return degrees * 3.14159265358979f / 180.0f; }
} // namespace

// Defined here because the header only forward-declares the Bullet constraint, and unique_ptr
// needs the complete type to delete it.
ConfigurableJoint::ConfigurableJoint() = default;
ConfigurableJoint::~ConfigurableJoint() = default;

void ConfigurableJoint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = Ref<Rigidbody>(body);
    _dirty = true;
}

void ConfigurableJoint::Reflect(Reflector& r) {
    r.Field("connectedBody", _connectedBody);
    r.Field("anchor", _anchor);
    r.Field("axis", _axis);
    r.Field("secondaryAxis", _secondaryAxis);
    r.Field("configuredInWorldSpace", _configuredInWorldSpace);
    r.Field("xMotion", _xMotion);
    r.Field("yMotion", _yMotion);
    r.Field("zMotion", _zMotion);
    r.Field("angularXMotion", _angularXMotion);
    r.Field("angularYMotion", _angularYMotion);
    r.Field("angularZMotion", _angularZMotion);
    r.Field("linearLimit", _linearLimit);
    r.Field("lowAngularXLimit", _lowAngularXLimit);
    r.Field("highAngularXLimit", _highAngularXLimit);
    r.Field("angularYLimit", _angularYLimit);
    r.Field("angularZLimit", _angularZLimit);
    r.Field("targetRotation", _targetRotation);
    r.Field("rotationDriveMode", _rotationDriveMode);
    r.Field("slerpDrive", _slerpDrive);
    r.Field("breakForce", _breakForce);
    r.Field("breakTorque", _breakTorque);
}

void ConfigurableJoint::OnEnable() {
    _dirty = true;
    PhysicsWorld::Current().Add(*this);
}

void ConfigurableJoint::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->Remove(*this);
}

void ConfigurableJoint::Drop(PhysicsWorld& world) {
    // Bullet's world keeps a raw pointer to the constraint, so it is removed there before it is
    // freed. A world that has shut down is no longer touched.
    if (_constraint && !world.IsShutDown()) world.bullet().removeConstraint(_constraint.get());
    _constraint.reset();
    // With both pointers null, Uses() matches no body and the next Sync sees any available body as
    // a change.
    _bodyA = _bodyB = nullptr;
}

bool ConfigurableJoint::Sync(PhysicsWorld& world, float stepSeconds) {
    // The break is reported by a single false; later calls return true.
    if (_broken) return true;
    // Bullet disables a constraint whose impulse passed the breaking threshold, which is how a
    // break in the last step shows.
    if (_constraint && !_constraint->isEnabled()) {
        _broken = true;
        return false;
    }
    const Rigidbody* own = GetComponent<Rigidbody>();
    btRigidBody* a = own ? own->bulletBody() : nullptr;
    btRigidBody* b = nullptr;
    if (Rigidbody* other = _connectedBody.Get()) {
        b = other->bulletBody();
        if (!b) a = nullptr; // wait until the connected body is in the world too
    }
    // Catches bodies that entered or left the world or were recreated, which no setter reports.
    if (a != _bodyA || b != _bodyB) _dirty = true;
    if (!_dirty) return true;
    _dirty = false;
    Drop(world);
    // Clearing the dirty flag loses nothing here: Drop left _bodyA null, so the own body marks the
    // joint dirty again once it is available.
    if (!a) return true;

    // The joint frame: x = axis, z = axis x secondary axis, y = z x x.
    Vector3 right = Normalized(_axis);
    // With the default axes (1, 0, 0) and (0, 1, 0) this gives z = (0, 0, 1) and then y = (0, 1,
    // 0). A slanted secondary axis only picks the plane. One parallel to the axis makes the cross
    // product zero and defines no frame.
    Vector3 forward = Normalized(Cross(_axis, _secondaryAxis));
    Vector3 up = Normalized(Cross(forward, right));
    if (_configuredInWorldSpace) {
        // Bullet wants the frame relative to the body, so world-space axes are turned back by the
        // object's rotation.
        const Quaternion toLocal = Inverse(transform().rotation());
        right = toLocal * right;
        up = toLocal * up;
        forward = toLocal * forward;
    }
    // The constructor takes the matrix row by row, which puts the three axes into its columns.
    const btMatrix3x3 basis(right.x, up.x, forward.x, right.y, up.y, forward.y, right.z, up.z,
                            forward.z);
    // The anchor is in the object's units and a Bullet transform carries no scale, so the scale is
    // applied here.
    const btTransform frameA(basis, ToBullet(_anchor * transform().lossyScale()));
    if (b) {
        // The same world frame as seen from the other body. The two frames coincide at this
        // moment, so the pose at build time is the joint's zero, and a rebuild takes the current
        // pose as the new one.
        const btTransform frameB =
            b->getWorldTransform().inverse() * a->getWorldTransform() * frameA;
        _constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a, *b, frameA, frameB);
    } else {
        // Without a second body the frame is tied to the place in the world where it lies now.
        _constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a, frameA);
    }
    btGeneric6DofSpring2Constraint& joint = *_constraint;
    const float linear = std::abs(_linearLimit.limit);
    const Range x = RangeOf(_xMotion, -linear, linear);
    const Range y = RangeOf(_yMotion, -linear, linear);
    const Range z = RangeOf(_zMotion, -linear, linear);
    joint.setLinearLowerLimit(btVector3(x.lower, y.lower, z.lower));
    joint.setLinearUpperLimit(btVector3(x.upper, y.upper, z.upper));
    const float ay = Radians(std::abs(_angularYLimit.limit));
    const float az = Radians(std::abs(_angularZLimit.limit));
    // Only the x rotation has separate low and high limits; y and z are symmetric, so 90 degrees
    // allows about -1.571 to 1.571 radians.
    const Range ax = RangeOf(_angularXMotion, Radians(_lowAngularXLimit.limit),
                             Radians(_highAngularXLimit.limit));
    const Range ry = RangeOf(_angularYMotion, -ay, ay);
    const Range rz = RangeOf(_angularZMotion, -az, az);
    joint.setAngularLowerLimit(btVector3(ax.lower, ry.lower, rz.lower));
    joint.setAngularUpperLimit(btVector3(ax.upper, ry.upper, rz.upper));

    if (_slerpDrive.positionSpring > 0 || _slerpDrive.positionDamper > 0) {
        // The drive is a spring on each rotation axis towards the target's angles.
        btVector3 goal;
        btGeneric6DofSpring2Constraint::matrixToEulerXYZ(
            btMatrix3x3(ToBullet(Inverse(_targetRotation))), goal);
        for (int axis = 0; axis < 3; ++axis) {
            // Bullet numbers the translations 0 to 2 and the rotations 3 to 5.
            joint.enableSpring(3 + axis, true);
            joint.setStiffness(3 + axis, _slerpDrive.positionSpring);
            joint.setDamping(3 + axis, _slerpDrive.positionDamper);
            joint.setEquilibriumPoint(3 + axis, goal[axis]);
        }
    }
    // Bullet has a single threshold per constraint, so the smaller of force and torque decides. It
    // is an impulse, hence the step length: 600 at a step of 1/60 s gives 10. When both are
    // infinite, Bullet's default stays and the joint does not break.
    const float breakAt = std::min(_breakForce, _breakTorque);
    if (std::isfinite(breakAt))
        joint.setBreakingImpulseThreshold(std::max(0.0f, breakAt) * stepSeconds);
    // The flag turns off collisions between the two linked bodies.
    world.bullet().addConstraint(_constraint.get(), true);
    _bodyA = a;
    _bodyB = b;
    return true;
}

} // namespace engine
