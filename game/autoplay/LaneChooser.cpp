#include "game/autoplay/LaneChooser.h"

#include <algorithm>
#include <cmath>

namespace game::autoplay {

float ScoreAt(const Sighting& sighting, float lateral, float holeRadius,
              const LaneChoiceSettings& settings) {
    const float gap = sighting.ahead - sighting.halfDepth - holeRadius;
    const bool passed = sighting.ahead + sighting.halfDepth + holeRadius < 0;
    if (passed || gap > settings.lookAhead) return 0;
    const float reach = holeRadius + sighting.halfWidth;
    if (reach <= 0) return 0;
    const float apart = std::abs(sighting.lateral - lateral);
    // Something to have is had more surely the nearer the middle of the opening it passes; a
    // touch of something that costs costs in full, so it counts wholly up to where they touch
    // and fades out over a safety margin beyond.
    const float meeting =
        sighting.worth >= 0
            ? std::max(0.0f, 1.0f - apart / reach)
            : std::clamp((reach + settings.safetyMargin - apart) / settings.safetyMargin, 0.0f,
                         1.0f);
    const float nearness = std::exp(-std::max(0.0f, gap) / settings.nearness);
    return sighting.worth * meeting * nearness;
}

float ChooseLane(std::span<const Sighting> sightings, float holeLateral, float holeRadius,
                 LaneRange range, const LaneChoiceSettings& settings) {
    const float low = range.min;
    const float high = std::max(range.min, range.max);
    const float start = std::clamp(holeLateral, low, high);
    const auto scoreOf = [&](float lateral) {
        float score = -settings.moveCost * std::abs(lateral - start);
        for (const Sighting& sighting : sightings)
            score += ScoreAt(sighting, lateral, holeRadius, settings);
        return score;
    };
    // Staying put wins ties, so an empty track leaves the hole where it is.
    float best = start;
    float bestScore = scoreOf(start);
    const int steps = int(std::floor((high - low) / settings.step + 0.5f));
    for (int i = 0; i <= steps; ++i) {
        const float lateral = std::min(high, low + float(i) * settings.step);
        const float score = scoreOf(lateral);
        if (score > bestScore) {
            best = lateral;
            bestScore = score;
        }
    }
    return best;
}

} // namespace game::autoplay
