#pragma once
// Puts its object under the physics simulation. The body's shape is made of the object's enabled
// non-trigger colliders. A dynamic body moves by gravity, forces and contacts and its pose is
// written back to the transform after every step; a kinematic one moves only where it is told
// (MovePosition / MoveRotation) and pushes dynamic bodies aside. Moving the transform teleports
// the body at the next step.
#include "engine/math/Types.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

// The numbers are the ones stored in data.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return _mass; }
    // Throws ArgumentOutOfRangeException for a mass that is not positive.
    void SetMass(float mass);
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);

    // The body's pose; the transform catches up at the end of the next step.
    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    // Where the body should be after the next step: a kinematic body travels there (with the
    // velocity that takes), a dynamic one is placed there.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);
    // Ignored by kinematic bodies and bodies outside the world. Forces last one step.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    // The collider of child `index` of the body's shape (any index when there is one collider);
    // nullptr when there is none.
    Collider* ColliderAt(int index) const;
    // For joints: the Bullet body while in the world, else nullptr.
    btRigidBody* bulletBody() const { return _bodyAdded ? _body.get() : nullptr; }

private:
    friend class PhysicsWorld;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;

    bool _inWorld = false; // between OnEnable and OnDisable
    bool _bodyAdded = false;
    std::unique_ptr<btRigidBody> _body;
    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btCollisionShape> _empty;
    std::vector<Collider*> _colliders; // the shape's parts, in child order
    std::optional<Vector3> _targetPosition;
    std::optional<Quaternion> _targetRotation;
    bool _poseSet = false; // the body was placed by code: write it to the transform after the step
    std::uint64_t _syncedVersion = ~std::uint64_t(0);
    std::size_t _listIndex = 0;
    detail::PhysicsHandle _handle;
};

} // namespace engine
