#pragma once
// A sphere collider around `center`; the radius grows with the largest axis of the world scale.
//   {"type": "SphereCollider", "isTrigger": true, "radius": 2}
#include "engine/physics/PrimitiveCollider.h"

namespace engine {

class SphereCollider final : public PrimitiveCollider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius) { SetDimension(_radius, radius); }

    void Reflect(Reflector& r) override;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;

private:
    float _radius = 0.5f;
};

} // namespace engine
