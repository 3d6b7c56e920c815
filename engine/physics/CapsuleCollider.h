#pragma once
// A capsule collider: `height` is the whole length including both caps, along the object's axis
// `direction` (0 = x, 1 = y, 2 = z), around `center`.
//   {"type": "CapsuleCollider", "radius": 0.5, "height": 2, "direction": 1}
#include "engine/physics/PrimitiveCollider.h"

namespace engine {

class CapsuleCollider final : public PrimitiveCollider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius) { SetDimension(_radius, radius); }
    float height() const { return _height; }
    void SetHeight(float height) { SetDimension(_height, height); }
    int direction() const { return _direction; }
    // Throws ArgumentOutOfRangeException outside 0..2.
    void SetDirection(int direction);

    void Reflect(Reflector& r) override;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

} // namespace engine
