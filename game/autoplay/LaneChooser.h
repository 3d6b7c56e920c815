#pragma once
// The autoplayer's choice of where to steer: every sideways position the hole can reach is scored
// by what it would pass over ahead (what is worth having counts for, what costs batteries
// against), nearer things counting more, and the best one wins. Pure arithmetic on what the
// caller sighted, so the same level always gives the same choice.
#include <span>

namespace game::autoplay {

// Something on the track ahead of the hole, in the carrier's frame (units).
struct Sighting {
    float lateral = 0;   // sideways position (x)
    float ahead = 0;     // distance in front of the hole (z); behind is negative
    float halfWidth = 0; // half of its sideways extent
    float halfDepth = 0; // half of its extent along the track
    float worth = 0;     // batteries it would add (negative: take away) if the hole met it
};

struct LaneRange {
    float min = 0;
    float max = 0;
};

struct LaneChoiceSettings {
    float lookAhead = 30;   // things further away than this from the hole's edge are not considered
    float nearness = 12;    // a thing this far beyond the hole's edge counts 1/e of one it touches
    float step = 0.1f;      // spacing of the positions tried
    float moveCost = 0.05f; // per unit away from where the hole is, so it does not dither
    float safetyMargin = 0.6f; // what costs is given this much room beyond touching (above 0)
};

// The sideways position to steer to: within `range` (a range with min above max is its min),
// for a hole of `holeRadius` now at `holeLateral`.
float ChooseLane(std::span<const Sighting> sightings, float holeLateral, float holeRadius,
                 LaneRange range, const LaneChoiceSettings& settings = {});

// What the hole at `lateral` would get from one sighting: its worth times how well the hole
// meets it, times its nearness. A thing counts until the hole (a circle of holeRadius) has
// passed it wholly, and wholly while the hole could still touch it. Something worth having is met
// wholly when centred on the hole and not at all where they no longer touch; something that costs
// is met wholly while they touch, fading out over the safety margin.
float ScoreAt(const Sighting& sighting, float lateral, float holeRadius,
              const LaneChoiceSettings& settings);

} // namespace game::autoplay
