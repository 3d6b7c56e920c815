// The shapes of the box, sphere and capsule colliders.
#include "engine/core/Exception.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

ENGINE_REGISTER_TYPE(engine::BoxCollider, engine::PrimitiveCollider, "BoxCollider",
                     "engine.BoxCollider", "engine");
ENGINE_REGISTER_TYPE(engine::SphereCollider, engine::PrimitiveCollider, "SphereCollider",
                     "engine.SphereCollider", "engine");
ENGINE_REGISTER_TYPE(engine::CapsuleCollider, engine::PrimitiveCollider, "CapsuleCollider",
                     "engine.CapsuleCollider", "engine");

namespace engine {

namespace {
// Bullet keeps a margin around convex shapes; thin shapes get a proportionally thin one so that
// their outside stays where it was authored.
constexpr float kMargin = 0.04f;

// A fifth of the half extent, within bounds: 0.1 gives 0.02, 0.5 is capped at 0.04, and a flat
// shape still gets 0.001.
float MarginFor(float smallestHalfExtent) {
    return std::clamp(smallestHalfExtent * 0.2f, 0.001f, kMargin);
}
} // namespace

void BoxCollider::Reflect(Reflector& r) {
    PrimitiveCollider::Reflect(r);
    r.Field("size", _size);
}
std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3 scale) const {
    const Vector3 half = glm::abs(_size * scale) * 0.5f;
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // The box takes its margin inwards, so `half` stays the outer extent; the thinnest axis
    // decides how much fits.
    shape->setMargin(MarginFor(std::min({half.x, half.y, half.z})));
    return shape;
}

void SphereCollider::Reflect(Reflector& r) {
    PrimitiveCollider::Reflect(r);
    r.Field("radius", _radius);
}
// A sphere can't be stretched, so the largest axis scale wins: radius 0.5 under scale (1, -3, 2)
// gives 1.5.
std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vector3 scale) const {
    const Vector3 s = glm::abs(scale);
    return std::make_unique<btSphereShape>(std::abs(_radius) * std::max({s.x, s.y, s.z}));
}

// The check comes before the assignment, so a rejected direction leaves the field and the shape
// unchanged.
void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2)
        throw ArgumentOutOfRangeException(
            "The capsule direction must be 0 (x), 1 (y) or 2 (z), found " +
                std::to_string(direction) + ".",
            "direction");
    SetDimension(_direction, direction);
}
void CapsuleCollider::Reflect(Reflector& r) {
    PrimitiveCollider::Reflect(r);
    r.Field("radius", _radius);
    r.Field("height", _height);
    r.Field("direction", _direction);
}
std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vector3 scale) const {
    const Vector3 s = glm::abs(scale);
    // Reflect hands over the field without SetDirection's check, so the clamp keeps the indexing
    // of `s` in range.
    const int axis = std::clamp(_direction, 0, 2);
    const float along = s[axis];
    // The wider of the two cross axes sets the radius. With radius 0.5, height 2, direction 1 and
    // scale (1, 2, 3), `along` is 2, `across` 3, the radius 1.5 and the cylinder 4 - 3 = 1.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = std::abs(_radius) * across;
    // The caps are part of the height; a height below two radii leaves a sphere.
    const float cylinder = std::max(0.0f, std::abs(_height) * along - 2 * radius);
    // Bullet takes the length between the cap centres, and its plain capsule stands along y, which
    // serves direction 1.
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

} // namespace engine
