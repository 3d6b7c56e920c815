#include "game/autoplay/TrackSight.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "game/gates/Gates.h"
#include "game/hole/Hole.h"
#include "game/hole/WallCollider.h"
#include "game/obstacles/Battery.h"
#include "game/obstacles/NegativeObject.h"
#include "game/obstacles/Obstacle.h"
#include "game/obstacles/Trap.h"

#include <cmath>

namespace game::autoplay {

namespace {
// Sideways half extents of the shipped templates' shapes, for a thing without a box collider.
constexpr float kSmallThing = 0.35f;
constexpr float kGate = 1.7f;
constexpr float kTrap = 1.6f;
constexpr float kWall = 0.5f;

template <class T> std::vector<T*> All() { return engine::FindObjectsByType<T>(false); }
} // namespace

void TrackSight::Add(engine::Transform& transform, float worth, float fallback) {
    float halfWidth = fallback;
    float halfDepth = fallback;
    // The box on the object itself is what the hole meets (a gate's or a trap's trigger). Things
    // stand square to the track, so its own axes are taken as the track's.
    if (auto* box = transform.gameObject().GetComponent<engine::BoxCollider>()) {
        const engine::Vector3 scale = transform.lossyScale();
        halfWidth = 0.5f * std::abs(box->size().x * scale.x);
        halfDepth = 0.5f * std::abs(box->size().z * scale.z);
    }
    _things.push_back({engine::Ref<engine::Transform>(&transform), halfWidth, halfDepth, worth});
}

void TrackSight::Gather(const SightWorths& worths) {
    _things.clear();
    for (Battery* battery : All<Battery>()) Add(battery->transform(), worths.battery, kSmallThing);
    for (NegativeObject* negative : All<NegativeObject>())
        Add(negative->transform(), worths.negativeObject, kSmallThing);
    for (Gates* gate : All<Gates>())
        Add(gate->transform(), worths.gatePerBattery * float(gate->SizeChangeParameter), kGate);
    for (Trap* trap : All<Trap>())
        Add(trap->transform(), worths.trapPenalty - float(trap->MinusBatteryValue), kTrap);
    for (WallCollider* wall : All<WallCollider>()) Add(wall->transform(), worths.wall, kWall);
}

void TrackSight::Look(const Hole& hole, std::vector<Sighting>& out) const {
    out.clear();
    const engine::Transform& holeTransform = hole.transform();
    const engine::Transform* carrier = holeTransform.parent();
    const engine::Vector3 holeLocal = holeTransform.localPosition();
    for (const Thing& thing : _things) {
        if (!thing.transform) continue;
        const engine::GameObject& object = thing.transform->gameObject();
        if (!object.activeInHierarchy() || object.layer() == Obstacle::kFallingLayer) continue;
        const engine::Vector3 world = thing.transform->position();
        const engine::Vector3 local = carrier ? carrier->InverseTransformPoint(world) : world;
        out.push_back(
            {local.x, local.z - holeLocal.z, thing.halfWidth, thing.halfDepth, thing.worth});
    }
}

} // namespace game::autoplay
