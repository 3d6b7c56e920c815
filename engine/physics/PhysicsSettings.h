#pragma once
// The project's physics settings asset: gravity and the layer pairs that do not collide. The
// loaded asset becomes the active one (a later one replaces it); with none loaded, gravity is
// (0, -9.81, 0) and every layer collides with every layer.
//   {"type": "PhysicsSettings", "gravity": [0, -9.81, 0], "ignoredLayerPairs": [[6, 0], [6, 6]]}
#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics/CollisionMatrix.h"

#include <cstdint>
#include <vector>

namespace engine {

class PhysicsSettings final : public DataAsset {
public:
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    // Each entry [a, b] stops layers a and b from colliding (both ways).
    std::vector<Vector2Int> ignoredLayerPairs;

    void Reflect(Reflector& r) override;
    // Rejects a layer outside 0..31 (logged with the asset's path) and keeps the other pairs.
    void OnEnable() override;
    void OnDisable() override;

    CollisionMatrix matrix() const;

    // The active settings; nullptr when none is loaded.
    static PhysicsSettings* Active() { return s_active.Get(); }
    // Changes whenever the active settings change, so the physics world knows to reread them.
    static std::uint64_t Revision() { return s_revision; }

private:
    static inline Ref<PhysicsSettings> s_active;
    static inline std::uint64_t s_revision = 0;
};

} // namespace engine
