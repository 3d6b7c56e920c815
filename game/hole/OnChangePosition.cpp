#include "game/hole/OnChangePosition.h"

#include "engine/reflect/Reflector.h"
#include "engine/scene/Transform.h"
#include "game/GameRegistration.h"

namespace game {

void OnChangePosition::FixedUpdate() {
    engine::Transform& self = transform();
    if (!self.hasChanged()) return;
    self.SetHasChanged(false);
    Cut();
}

void OnChangePosition::Cut() {
    const engine::Vector3 hole = transform().position();
    engine::Transform& outline = HoleCollider2D->transform();
    outline.SetPosition({hole.x, hole.z, 0});
    const engine::Vector3 placed = outline.position();
    const engine::Vector2 shift(placed.x, placed.y);

    // The outline is scaled as its collider is: under the hole's scaled object the cut grows
    // with the hole, as the drawn opening does.
    const engine::Vector3 scale = outline.lossyScale();
    const engine::Vector2 size(scale.x, scale.z);
    const std::vector<engine::Vector2>& points = HoleCollider2D->GetPath(0);
    _opening.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) _opening[i] = points[i] * size + shift;
    engine::PolygonCollider2D& ground = *Ground2DCollider;
    ground.SetPathCount(2);
    ground.SetPath(1, _opening);

    // The mesh is rebuilt in place rather than replaced: the collider copies the geometry on
    // assignment, so nobody holds the old triangles, and a cut every step allocates nothing.
    if (!_generatedMesh) _generatedMesh = std::make_unique<engine::Mesh>();
    ground.CreateMesh(true, true, *_generatedMesh);
    GeneratedMeshCollider->SetSharedMesh(_generatedMesh.get());
}

void OnChangePosition::Reflect(engine::Reflector& r) {
    r.Field("HoleCollider2D", HoleCollider2D);
    r.Field("Ground2DCollider", Ground2DCollider);
    r.Field("GeneratedMeshCollider", GeneratedMeshCollider);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::OnChangePosition);
