#pragma once
// Cuts the hole into the ground. In every physics step after the hole's transform changed, the
// opening's outline (path 0 of HoleCollider2D, placed at the hole's world x and z) becomes path 1
// of the ground outline, and the ground's mesh collider gets a mesh made from that outline, so
// what stands over the opening falls. The world's ground plane x-z is the outlines' plane x-y.
#include "engine/core/Ref.h"
#include "engine/geometry/Mesh.h"
#include "engine/math/Types.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace game {

class OnChangePosition final : public engine::Component {
public:
    // The opening's outline in its path 0. Its object is moved under the hole every cut, so it
    // must not be the hole or one of its ancestors.
    engine::Ref<engine::PolygonCollider2D> HoleCollider2D;
    // The ground's outline in its path 0; path 1 is the opening, rewritten every cut.
    engine::Ref<engine::PolygonCollider2D> Ground2DCollider;
    // What objects stand on.
    engine::Ref<engine::MeshCollider> GeneratedMeshCollider;

    // The mesh of the last cut, owned here; nullptr before the first one.
    const engine::Mesh* GeneratedMesh() const { return _generatedMesh.get(); }

    void Reflect(engine::Reflector& r) override;

protected:
    void FixedUpdate() override;

private:
    void Cut();

    std::unique_ptr<engine::Mesh> _generatedMesh;
    std::vector<engine::Vector2> _opening; // reused by every cut
};

} // namespace game
