/*
 * Registers the shared collider base for reflection; its fields follow those of Collider, so
 * derived shapes can chain to it.
 */
#include "engine/physics/PrimitiveCollider.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::PrimitiveCollider, engine::Collider, "PrimitiveCollider",
                     "engine.PrimitiveCollider", "engine");

namespace engine {

void PrimitiveCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("center", _center);
}

} // namespace engine
