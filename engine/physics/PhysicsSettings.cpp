/*
 * Tracks which settings asset is active and turns its ignored layer pairs into a collision matrix.
 * Enabling or disabling the active asset raises a revision number, which the physics world
 * compares with its own before rereading.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

#include <string>

ENGINE_REGISTER_TYPE(engine::PhysicsSettings, engine::DataAsset, "PhysicsSettings",
                     "engine.PhysicsSettings", "engine");

namespace engine {

namespace {
bool IsLayer(int layer) { return layer >= 0 && layer <= 31; }
} // namespace

void PhysicsSettings::Reflect(Reflector& r) {
    r.Field("gravity", gravity);
    r.Field("ignoredLayerPairs", ignoredLayerPairs);
}

void PhysicsSettings::OnEnable() {
    for (std::size_t i = 0; i < ignoredLayerPairs.size(); ++i) {
        const Vector2Int pair = ignoredLayerPairs[i];
        if (IsLayer(pair.x) && IsLayer(pair.y)) continue;
        Log::Error(assetPath() + ": ignoredLayerPairs[" + std::to_string(i) + "] is [" +
                       std::to_string(pair.x) + ", " + std::to_string(pair.y) +
                       "]; layers are numbered 0 to 31. The pair is left out.",
                   this);
    }
    s_active = Ref<PhysicsSettings>(this);
    ++s_revision;
}

void PhysicsSettings::OnDisable() {
    // An asset that a later one replaced must not clear its successor.
    if (s_active.Get() != this) return;
    s_active.Reset();
    ++s_revision;
}

CollisionMatrix PhysicsSettings::matrix() const {
    CollisionMatrix matrix;
    // OnEnable reports bad pairs but leaves them in the list, so the range is tested again: [6,
    // 32] is skipped, [6, 0] is set.
    for (const Vector2Int pair : ignoredLayerPairs)
        if (IsLayer(pair.x) && IsLayer(pair.y)) matrix.SetIgnored(pair.x, pair.y, true);
    return matrix;
}

} // namespace engine
