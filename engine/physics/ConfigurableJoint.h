#pragma once
// Ties this object's rigid body to another (connectedBody) or to a fixed point of the world. The
// joint's frame sits at `anchor` with x along `axis`, y along `secondaryAxis` (made
// perpendicular) and z = axis × secondary axis; each of the six degrees of freedom is locked,
// limited or free. The rotation drive pulls the joint towards `targetRotation` with a spring
// (positionSpring, positionDamper). A joint whose break force or torque is exceeded breaks: its
// constraint ends and the component is destroyed.
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"

#include <cstddef>
#include <limits>
#include <memory>

class btGeneric6DofSpring2Constraint;
class btRigidBody;

namespace engine {

class Rigidbody;
class PhysicsWorld;

// The numbers are the ones stored in data.
enum class ConfigurableJointMotion : int { Locked = 0, Limited = 1, Free = 2 };
enum class RotationDriveMode : int { XYAndZ = 0, Slerp = 1 };

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A limit: linear in units, angular in degrees.
struct SoftJointLimit {
    float limit = 0;
    float bounciness = 0;
    float contactDistance = 0;
    void Reflect(Reflector& r);
};

struct JointDrive {
    float positionSpring = 0;
    float positionDamper = 0;
    float maximumForce = kInfinity;
    void Reflect(Reflector& r);
};

// A readable and writable joint setting; writing rebuilds the constraint at the next step.
#define ENGINE_JOINT_PROPERTY(Type, name, Name)                                                    \
    Type name() const { return _##name; }                                                          \
    void Set##Name(Type value) {                                                                   \
        _##name = value;                                                                           \
        _dirty = true;                                                                             \
    }

class ConfigurableJoint final : public Component {
public:
    ConfigurableJoint();
    ~ConfigurableJoint() override;

    Rigidbody* connectedBody() const { return _connectedBody.Get(); }
    // nullptr ties the body to a fixed point of the world.
    void SetConnectedBody(Rigidbody* body);
    ENGINE_JOINT_PROPERTY(Vector3, anchor, Anchor)
    ENGINE_JOINT_PROPERTY(Vector3, axis, Axis)
    ENGINE_JOINT_PROPERTY(Vector3, secondaryAxis, SecondaryAxis)
    // Axis and secondary axis are in world space instead of the object's.
    ENGINE_JOINT_PROPERTY(bool, configuredInWorldSpace, ConfiguredInWorldSpace)
    ENGINE_JOINT_PROPERTY(ConfigurableJointMotion, xMotion, XMotion)
    ENGINE_JOINT_PROPERTY(ConfigurableJointMotion, yMotion, YMotion)
    ENGINE_JOINT_PROPERTY(ConfigurableJointMotion, zMotion, ZMotion)
    ENGINE_JOINT_PROPERTY(ConfigurableJointMotion, angularXMotion, AngularXMotion)
    ENGINE_JOINT_PROPERTY(ConfigurableJointMotion, angularYMotion, AngularYMotion)
    ENGINE_JOINT_PROPERTY(ConfigurableJointMotion, angularZMotion, AngularZMotion)
    ENGINE_JOINT_PROPERTY(SoftJointLimit, linearLimit, LinearLimit)
    ENGINE_JOINT_PROPERTY(SoftJointLimit, lowAngularXLimit, LowAngularXLimit)
    ENGINE_JOINT_PROPERTY(SoftJointLimit, highAngularXLimit, HighAngularXLimit)
    ENGINE_JOINT_PROPERTY(SoftJointLimit, angularYLimit, AngularYLimit)
    ENGINE_JOINT_PROPERTY(SoftJointLimit, angularZLimit, AngularZLimit)
    // The drive's goal: the joint frame's rotation relative to where it started.
    ENGINE_JOINT_PROPERTY(Quaternion, targetRotation, TargetRotation)
    ENGINE_JOINT_PROPERTY(RotationDriveMode, rotationDriveMode, RotationDriveMode)
    ENGINE_JOINT_PROPERTY(JointDrive, slerpDrive, SlerpDrive)
    ENGINE_JOINT_PROPERTY(float, breakForce, BreakForce)
    ENGINE_JOINT_PROPERTY(float, breakTorque, BreakTorque)

    // Whether the constraint is in the physics world (both bodies are).
    bool IsConnected() const { return _constraint != nullptr; }
    bool IsBroken() const { return _broken; }

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // Called by the world before every step: (re)builds the constraint when a setting or a body
    // changed. Returns false when the joint broke in the last step.
    bool Sync(PhysicsWorld& world, float stepSeconds);
    void Drop(PhysicsWorld& world);
    bool Uses(const btRigidBody* body) const { return body && (body == _bodyA || body == _bodyB); }

    Ref<Rigidbody> _connectedBody;
    Vector3 _anchor{0.0f};
    Vector3 _axis{1, 0, 0};
    Vector3 _secondaryAxis{0, 1, 0};
    bool _configuredInWorldSpace = false;
    ConfigurableJointMotion _xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion _yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion _zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion _angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion _angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion _angularZMotion = ConfigurableJointMotion::Free;
    SoftJointLimit _linearLimit;
    SoftJointLimit _lowAngularXLimit;
    SoftJointLimit _highAngularXLimit;
    SoftJointLimit _angularYLimit;
    SoftJointLimit _angularZLimit;
    Quaternion _targetRotation{1, 0, 0, 0};
    RotationDriveMode _rotationDriveMode = RotationDriveMode::XYAndZ;
    JointDrive _slerpDrive;
    float _breakForce = kInfinity;
    float _breakTorque = kInfinity;

    bool _dirty = true;
    bool _broken = false;
    std::unique_ptr<btGeneric6DofSpring2Constraint> _constraint;
    btRigidBody* _bodyA = nullptr;
    btRigidBody* _bodyB = nullptr;
    std::size_t _listIndex = 0;
};

#undef ENGINE_JOINT_PROPERTY

} // namespace engine
