#pragma once
// What the autoplayer sees of a level: the batteries, negative objects, gates, traps and walls
// of the loaded scenes, gathered once when a level's hole appears and then read every frame in
// the frame of the hole's carrier. Things destroyed since (swallowed, broken) drop out; things
// falling into the hole are not looked at.
// A level holds a thousand things or more, and the hole only ever meets the few around it: each
// thing keeps where along the track it lies, sorted, so a frame looks only at the stretch from
// a little behind the hole to as far ahead as asked.
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/scene/Transform.h"
#include "game/autoplay/LaneChooser.h"

#include <span>
#include <vector>

namespace game {
class Hole;
}

namespace game::autoplay {

// What each kind of thing is worth to the autoplayer, in batteries.
struct SightWorths {
    float battery = 1;
    float negativeObject = -1.5f; // a little more than a battery, so it does not trade evenly
    float trapPenalty = -15;      // on top of the batteries a trap takes: it throws the hole back,
                                  // and the hole meets it again
    float wall = -0.5f;           // a wall pushes the hole aside, which the steering undoes
    float gatePerBattery = 1;     // times the gate's signed number
};

class TrackSight {
public:
    // Units behind the hole's place on the track that things are still looked at: more than the
    // widest hole's reach, and the throw-back of a trap moves the hole back less.
    static constexpr float kBehind = 8;

    // Gathers what the loaded scenes hold now. `track` is the polyline the carrier follows (world
    // space); each thing's place along it is where it lies nearest to it. An empty track places
    // every thing everywhere, so every frame looks at all of them.
    void Gather(std::span<const engine::Vector3> track, const SightWorths& worths = {});
    std::size_t ThingCount() const { return _things.size(); }

    // Fills `out` (reused) with what lies along the track from kBehind units behind `along` (the
    // hole's distance along the track) to `ahead` units beyond it, in the hole carrier's frame.
    void Look(const Hole& hole, float along, float ahead, std::vector<Sighting>& out) const;

private:
    struct Thing {
        engine::Ref<engine::Transform> transform;
        float halfWidth = 0;
        float halfDepth = 0;
        float worth = 0;
        float alongFirst = 0; // where along the track it starts and ends
        float alongLast = 0;
    };

    // `fallback` is the half extent (sideways and along) of a thing without a box collider.
    void Add(engine::Transform& transform, float worth, float fallback);
    void Sight(const Thing& thing, const engine::Transform* carrier, float holeAhead,
               std::vector<Sighting>& out) const;

    // Sorted by alongFirst; at most kLongThing long each, so the first one that can reach a place
    // is found by its start.
    std::vector<Thing> _things;
    // Longer things (walls along the track), looked at every frame: there are few of them.
    std::vector<Thing> _longThings;
    bool _placed = false; // false: no track, every thing is looked at
};

} // namespace game::autoplay
