#pragma once
// A box collider: `size` along the object's axes around `center`, both in the object's units.
//   {"type": "BoxCollider", "isTrigger": true, "center": [0, 0.5, 0], "size": [3, 4, 0.5]}
#include "engine/physics/PrimitiveCollider.h"

namespace engine {

class BoxCollider final : public PrimitiveCollider {
public:
    Vector3 size() const { return _size; }
    void SetSize(Vector3 size) { SetDimension(_size, size); }

    void Reflect(Reflector& r) override;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;

private:
    Vector3 _size{1.0f};
};

} // namespace engine
