#pragma once
// A stretch of a level as the physics step sees it: the 40 × 200 ground outline cut by the
// hole's 32-sided opening and rebuilt in place every step the hole moves (as game/hole's
// OnChangePosition does), the hole's triggers (its sphere, the magnet that pulls batteries in,
// the layer changer and the collector, sized as in Hole.template.json) and 2,000 batteries with
// the collider and body of Battery.template.json, in lines. Batteries that fell through the
// opening are put back on their spot once the opening has left it, so the count stays the same.
#include "engine/geometry/Mesh.h"
#include "engine/math/Types.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class MeshCollider;
class PolygonCollider2D;
class Rigidbody;
} // namespace engine

namespace bench {

enum class Layout {
    // 20 lines 2 apart, batteries 1.25 apart along them (BatteryLine's distance in the levels).
    Lines,
    // The same lines closed up, batteries face to face: every one touches its neighbours.
    Touching,
};

class BatteryField {
public:
    explicit BatteryField(Layout layout = Layout::Lines, int count = 2000);

    // Places the hole (its triggers follow) and cuts the ground at its new place.
    void MoveHoleTo(engine::Vector2 xz);
    // The hole's next place on its path: forward along the lines at the carrier's speed of 7
    // units a second (0.02 s steps) from the first row, weaving across them, back to the first
    // row past the last one, so that the opening is among the batteries in every step.
    engine::Vector2 NextOnPath();
    // Puts back the batteries that fell below the ground, where the opening is not.
    void ReturnFallen();
    // One step of the game's physics: the hole moves on, the ground is cut, the world steps and
    // the trigger callbacks go out.
    void Step();

    const std::vector<engine::Rigidbody*>& batteries() const { return _batteries; }
    int SleepingCount() const;
    int triangleCount() const { return int(_mesh.triangles().size() / 3); }

private:
    engine::PolygonCollider2D* _outline = nullptr;
    engine::MeshCollider* _ground = nullptr;
    engine::GameObject* _hole = nullptr;
    engine::Mesh _mesh;
    std::vector<engine::Vector2> _opening;
    std::vector<engine::Rigidbody*> _batteries;
    std::vector<engine::Vector3> _spots;
    engine::Vector2 _holeAt{0.0f};
    float _travelled = 0;
    float _pathEnd = 0;
};

} // namespace bench
