#pragma once
// A sphere collider around `center`; the radius grows with the largest axis of the world scale.
//   {"type": "SphereCollider", "isTrigger": true, "radius": 2}
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center);
    float radius() const { return _radius; }
    void SetRadius(float radius);

    void Reflect(Reflector& r) override;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
    Vector3 ShapeCenter() const override { return _center; }

private:
    Vector3 _center{0.0f};
    float _radius = 0.5f;
};

} // namespace engine
