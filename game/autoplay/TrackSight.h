#pragma once
// What the autoplayer sees of a level: the batteries, negative objects, gates, traps and walls
// of the loaded scenes, gathered once when a level's hole appears and then read every frame in
// the frame of the hole's carrier. Things destroyed since (swallowed, broken) drop out; things
// falling into the hole are not looked at.
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "game/autoplay/LaneChooser.h"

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
    // Gathers what the loaded scenes hold now.
    void Gather(const SightWorths& worths = {});
    std::size_t ThingCount() const { return _things.size(); }

    // Fills `out` (reused) with what is ahead of and beside `hole`, in its carrier's frame.
    void Look(const Hole& hole, std::vector<Sighting>& out) const;

private:
    struct Thing {
        engine::Ref<engine::Transform> transform;
        float halfWidth = 0;
        float halfDepth = 0;
        float worth = 0;
    };

    // `fallback` is the half extent (sideways and along) of a thing without a box collider.
    void Add(engine::Transform& transform, float worth, float fallback);

    std::vector<Thing> _things;
};

} // namespace game::autoplay
