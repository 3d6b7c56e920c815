/*
 * Moves a collider in and out of the physics world and reports the space it takes up. Enabling,
 * disabling and edits set little more than flags here and hand the work to PhysicsWorld, a friend
 * class. The two share the private state that bounds() reads: the shape, the standalone object and
 * the body the shape is part of.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

#include <btBulletDynamicsCommon.h>

ENGINE_REGISTER_TYPE(engine::Collider, engine::Component, "Collider", "engine.Collider", "engine");

namespace engine {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    if (_inWorld) {
        PhysicsWorld& world = PhysicsWorld::Current();
        world.Remove(*this);
        // The collider is still enabled, so the flag has to be true for Refresh, whatever Remove
        // leaves in it.
        _inWorld = true;
        world.Refresh(gameObject());
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!IsAttached()) return nullptr;
    for (Rigidbody* body : GetComponents<Rigidbody>())
        if (body->isActiveAndEnabled()) return body;
    return nullptr;
}

Bounds Collider::bounds() const {
    const btCollisionObject* object = nullptr;
    if (_objectAdded) object = _object.get();
    // A body that holds the shape takes precedence over a standalone object.
    if (_partOf && _partOf->bulletBody()) object = _partOf->bulletBody();
    if (!object || !_shape) return {};
    btVector3 min, max;
    if (_partOf && object->getCollisionShape() != _shape.get()) {
        // One part of a compound: its own box, placed with the body's pose.
        const Vector3 c = shapeCenter() * _builtScale;
        // A center of (0, 0.5, 0) built at scale 2 lies at (0, 1, 0) in the body's frame.
        btTransform local(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z));
        _shape->getAabb(object->getWorldTransform() * local, min, max);
    } else {
        object->getCollisionShape()->getAabb(object->getWorldTransform(), min, max);
    }
    Bounds bounds;
    bounds.SetMinMax(Vector3(min.x(), min.y(), min.z()), Vector3(max.x(), max.y(), max.z()));
    return bounds;
}

void Collider::Reflect(Reflector& r) { r.Field("isTrigger", _isTrigger); }

void Collider::OnEnable() {
    _inWorld = true;
    PhysicsWorld::Current().Refresh(gameObject());
}

void Collider::OnDisable() {
    _inWorld = false;
    // Does not insist on a world, since there may be none left when the component is disabled.
    if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->Remove(*this);
}

void Collider::GeometryChanged() {
    if (!_inWorld) {
        // Outside the world a shape of the old geometry is just dropped, and nothing is built yet.
        _shape.reset();
        return;
    }
    PhysicsWorld::Current().ShapeChanged(*this);
}

} // namespace engine
