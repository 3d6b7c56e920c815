/*
 * Turns the batteries, gates, traps and walls of a level into a compact list and tells, frame by
 * frame, which of them lie near the hole. Gather must run first: it measures the things, projects
 * them onto the track polyline and separates long ones from a list sorted by start. Look cuts the
 * wanted stretch out of both lists and passes candidates to Sight, which drops destroyed, inactive
 * or falling ones and converts the rest. Places along the track stay as Gather found them, while
 * positions are read afresh in Look.
 */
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

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::autoplay {

namespace {
// Sideways half extents of the shipped templates' shapes, for a thing without a box collider.
constexpr float kSmallThing = 0.35f;
constexpr float kGate = 1.7f;
constexpr float kTrap = 1.6f;
constexpr float kWall = 0.5f;
// Things longer than this (units along the track) are kept apart from the sorted ones.
constexpr float kLongThing = 6;

template <class T> std::vector<T*> All() { return engine::FindObjectsByType<T>(false); }

// The distance along the polyline of the point on it nearest to `point`.
float AlongTrack(std::span<const engine::Vector3> track, engine::Vector3 point) {
    // Projects the point onto each segment and keeps the nearest foot. For the track (0,0,0),
    // (0,0,10), (10,0,10) and the point (4,0,11), the first segment gives squared distance 17, the
    // second gives t = 0.4 and squared distance 1, so the result is 10 + 0.4 × 10 = 14.
    float best = std::numeric_limits<float>::max(), bestAlong = 0, start = 0;
    for (std::size_t i = 1; i < track.size(); ++i) {
        const engine::Vector3 from = track[i - 1], step = track[i] - from;
        const float length = glm::length(step);
        // The clamp keeps the foot on the segment; a repeated track point gives length 0, which
        // must not be divided by.
        const float t =
            length > 0 ? std::clamp(glm::dot(point - from, step) / (length * length), 0.0f, 1.0f)
                       : 0.0f;
        const engine::Vector3 apart = point - (from + t * step);
        const float distance = glm::dot(apart, apart);
        if (distance < best) {
            best = distance;
            bestAlong = start + t * length;
        }
        start += length;
    }
    return bestAlong;
}
} // namespace

void TrackSight::Add(engine::Transform& transform, float worth, float fallback) {
    float halfWidth = fallback;
    float halfDepth = fallback;
    // The box on the object itself is what the hole meets (a gate's or a trap's trigger). Things
    // stand square to the track, so its own axes are taken as the track's.
    if (auto* box = transform.gameObject().GetComponent<engine::BoxCollider>()) {
        const engine::Vector3 scale = transform.lossyScale();
        // A mirrored object has a negative scale, so abs keeps the extent positive: size 2 at
        // scale -1.5 gives 1.5.
        halfWidth = 0.5f * std::abs(box->size().x * scale.x);
        halfDepth = 0.5f * std::abs(box->size().z * scale.z);
    }
    _things.push_back(
        {engine::Ref<engine::Transform>(&transform), halfWidth, halfDepth, worth, 0, 0});
}

void TrackSight::Gather(std::span<const engine::Vector3> track, const SightWorths& worths) {
    _things.clear();
    _longThings.clear();
    for (Battery* battery : All<Battery>()) Add(battery->transform(), worths.battery, kSmallThing);
    for (NegativeObject* negative : All<NegativeObject>())
        Add(negative->transform(), worths.negativeObject, kSmallThing);
    for (Gates* gate : All<Gates>())
        Add(gate->transform(), worths.gatePerBattery * float(gate->SizeChangeParameter), kGate);
    // With the default worths, a trap that takes 5 batteries counts as -15 - 5 = -20.
    for (Trap* trap : All<Trap>())
        Add(trap->transform(), worths.trapPenalty - float(trap->MinusBatteryValue), kTrap);
    for (WallCollider* wall : All<WallCollider>()) Add(wall->transform(), worths.wall, kWall);

    // A single point makes no segment to project on. Everything then stays unsorted in _things,
    // and Look must not search it.
    _placed = track.size() >= 2;
    if (!_placed) return;
    for (Thing& thing : _things) {
        const float along = AlongTrack(track, thing.transform->position());
        thing.alongFirst = along - thing.halfDepth;
        thing.alongLast = along + thing.halfDepth;
    }
    const auto isLong = [](const Thing& thing) {
        return thing.alongLast - thing.alongFirst > kLongThing;
    };
    // Look searches back only kLongThing units, so a wall from 10 to 50 left among the sorted
    // things would be missed by a stretch starting at 45.
    std::copy_if(_things.begin(), _things.end(), std::back_inserter(_longThings), isLong);
    std::erase_if(_things, isLong);
    std::sort(_things.begin(), _things.end(),
              [](const Thing& a, const Thing& b) { return a.alongFirst < b.alongFirst; });
}

void TrackSight::Sight(const Thing& thing, const engine::Transform* carrier, float holeAhead,
                       std::vector<Sighting>& out) const {
    if (!thing.transform) return;
    const engine::GameObject& object = thing.transform->gameObject();
    if (!object.activeInHierarchy() || object.layer() == Obstacle::kFallingLayer) return;
    const engine::Vector3 world = thing.transform->position();
    const engine::Vector3 local = carrier ? carrier->InverseTransformPoint(world) : world;
    // Sideways the place stays relative to the carrier; forward it is relative to the hole.
    // Without a carrier both positions are world positions, so the subtraction still holds.
    out.push_back({local.x, local.z - holeAhead, thing.halfWidth, thing.halfDepth, thing.worth});
}

void TrackSight::Look(const Hole& hole, float along, float ahead,
                      std::vector<Sighting>& out) const {
    out.clear();
    const engine::Transform& holeTransform = hole.transform();
    const engine::Transform* carrier = holeTransform.parent();
    const float holeAhead = holeTransform.localPosition().z;
    if (!_placed) {
        for (const Thing& thing : _things) Sight(thing, carrier, holeAhead, out);
        return;
    }
    // With along 100 and ahead 30 the stretch is 92 to 130 and the search below starts at 86.
    const float from = along - kBehind, to = along + ahead;
    for (const Thing& thing : _longThings)
        if (thing.alongLast >= from && thing.alongFirst <= to)
            Sight(thing, carrier, holeAhead, out);
    // No short thing starting before this ends at `from` or later.
    auto first =
        std::lower_bound(_things.begin(), _things.end(), from - kLongThing,
                         [](const Thing& thing, float place) { return thing.alongFirst < place; });
    // Sorted starts let the loop stop at the first thing beyond the stretch. Ends are not sorted,
    // so they are tested one by one: a thing from 87 to 91 is visited but falls short of 92.
    for (auto thing = first; thing != _things.end() && thing->alongFirst <= to; ++thing)
        if (thing->alongLast >= from) Sight(*thing, carrier, holeAhead, out);
}

} // namespace game::autoplay
