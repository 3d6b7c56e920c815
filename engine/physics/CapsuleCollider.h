#pragma once
// A capsule collider: `height` is the whole length including both caps, along the object's axis
// `direction` (0 = x, 1 = y, 2 = z), around `center`.
//   {"type": "CapsuleCollider", "radius": 0.5, "height": 2, "direction": 1}
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center);
    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);
    int direction() const { return _direction; }
    // Throws ArgumentOutOfRangeException outside 0..2.
    void SetDirection(int direction);

    void Reflect(Reflector& r) override;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
    Vector3 ShapeCenter() const override { return _center; }

private:
    Vector3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

} // namespace engine
