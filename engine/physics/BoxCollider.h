#pragma once
// A box collider: `size` along the object's axes around `center`, both in the object's units.
//   {"type": "BoxCollider", "isTrigger": true, "center": [0, 0.5, 0], "size": [3, 4, 0.5]}
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center);
    Vector3 size() const { return _size; }
    void SetSize(Vector3 size);

    void Reflect(Reflector& r) override;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
    Vector3 ShapeCenter() const override { return _center; }

private:
    Vector3 _center{0.0f};
    Vector3 _size{1.0f};
};

} // namespace engine
