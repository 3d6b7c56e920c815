#pragma once
// What the physics world knows about one of its collision objects; the object's user pointer
// points here. Colliders and rigid bodies embed one.
namespace engine {

class Collider;
class GameObject;
class Rigidbody;

namespace detail {

struct PhysicsHandle {
    GameObject* object = nullptr;
    Collider* collider = nullptr; // a standalone collider (static or trigger)
    Rigidbody* body = nullptr;    // a rigid body (its colliders are its compound's children)
    int layer = 0;
    bool hasBody = false; // the collider moves with a rigid body, or this is one
    bool dynamic = false; // a non-kinematic rigid body
    bool trigger = false;
};

} // namespace detail
} // namespace engine
