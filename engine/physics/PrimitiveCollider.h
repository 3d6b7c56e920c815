#pragma once
// The base of the colliders with a simple shape (box, sphere, capsule): the shape sits around
// `center`, in the object's units, and every edit of a dimension rebuilds it.
#include "engine/physics/Collider.h"

namespace engine {

class PrimitiveCollider : public Collider {
public:
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center) { SetDimension(_center, center); }

    // isTrigger, then center; the shapes list their dimensions after these.
    void Reflect(Reflector& r) override;

protected:
    Vector3 shapeCenter() const override { return _center; }
    template <class T> void SetDimension(T& dimension, T value) {
        dimension = value;
        GeometryChanged();
    }

private:
    Vector3 _center{0.0f};
};

} // namespace engine
