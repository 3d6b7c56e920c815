#pragma once
// The base of the 3D colliders: a shape in the object's frame (scaled by its world scale), the
// trigger flag, and the object's layer. A collider on an object with a Rigidbody moves with it
// and, unless it is a trigger, becomes part of the body's shape; otherwise it is static. A
// trigger collides with nothing and reports enter, stay and exit to the components of both
// objects instead (a rigid body must be on at least one side).
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    // The enabled rigid body on the same object; nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;
    // The world-space box around the collider; empty while it is not in the physics world.
    Bounds bounds() const;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The geometry in the object's frame, scaled by `scale` (the object's world scale), centred
    // on shapeCenter(); nullptr when there is none yet.
    virtual std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const = 0;
    virtual Vector3 shapeCenter() const { return Vector3(0.0f); }
    // Call after any edit of the geometry: the shape is rebuilt at once when in the world.
    void GeometryChanged();

private:
    friend class PhysicsWorld;

    bool _isTrigger = false;
    bool _inWorld = false; // between OnEnable and OnDisable
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object; // standalone (static or trigger) only
    bool _objectAdded = false;
    Rigidbody* _partOf = nullptr; // the body whose shape holds this one
    Vector3 _builtScale{1.0f};
    std::uint64_t _syncedVersion = ~std::uint64_t(0);
    std::size_t _listIndex = 0; // in the world's standalone list while added
    detail::PhysicsHandle _handle;
};

} // namespace engine
