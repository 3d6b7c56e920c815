/*
 * Checks the lane ChooseLane picks for a hole among things ahead of it. Small builders turn
 * positions into sightings, Line and Join arrange them into rows, and each table entry pairs such
 * a scene with the interval the chosen lateral position must fall in. Intervals are used because
 * most scenes have many acceptable lanes.
 */
#include "game/autoplay/LaneChooser.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using game::autoplay::ChooseLane;
using game::autoplay::LaneRange;
using game::autoplay::Sighting;

constexpr float kRadius = 1.5f;
constexpr LaneRange kTrack{-3.4f, 3.4f};

// Extents are half sizes around the middle: a gate at 1.9 with half width 1.7 spans 0.2 to 3.6.
// Positive worth should attract the hole, negative worth repel it.
Sighting Thing(float lateral, float ahead, float halfWidth, float halfDepth, float worth) {
    return {.lateral = lateral,
            .ahead = ahead,
            .halfWidth = halfWidth,
            .halfDepth = halfDepth,
            .worth = worth};
}
Sighting Battery(float lateral, float ahead) { return Thing(lateral, ahead, 0.35f, 0.35f, 1); }
Sighting Bomb(float lateral, float ahead) { return Thing(lateral, ahead, 0.35f, 0.35f, -1.5f); }
Sighting Gate(float lateral, float ahead, float number) {
    return Thing(lateral, ahead, 1.7f, 0.2f, number);
}
Sighting Trap(float lateral, float ahead) { return Thing(lateral, ahead, 1.6f, 0.6f, -18); }

// Spaces the things 1.25 apart, starting at from: Line(Battery, 2.5f, 4, 8) reaches from 4 to
// 12.75 ahead. Gate does not fit make, as it takes a third argument.
std::vector<Sighting> Line(Sighting (*make)(float, float), float lateral, float from, int count) {
    std::vector<Sighting> line;
    for (int i = 0; i < count; ++i) line.push_back(make(lateral, from + 1.25f * float(i)));
    return line;
}

// The result is not sorted by distance: after a row ending at 9.25, the second one starts again at
// 3.
std::vector<Sighting> Join(std::vector<Sighting> a, const std::vector<Sighting>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct LaneCase {
    const char* what;
    std::vector<Sighting> ahead;
    float hole;
    LaneRange range;
    float low, high; // where the choice must fall
};

class LaneChoice : public ::testing::TestWithParam<LaneCase> {};

TEST_P(LaneChoice, SteersToWhatIsWorthHaving) {
    const LaneCase& c = GetParam();
    const float chosen = ChooseLane(c.ahead, c.hole, kRadius, c.range);
    // Both bounds are inclusive, so a case with equal bounds, such as 1.2 and 1.2, demands exactly
    // that value.
    EXPECT_GE(chosen, c.low) << c.what;
    EXPECT_LE(chosen, c.high) << c.what;
}

// Several bounds follow from kRadius and the half widths. Bombs at 0 are cleared from 0.35 + 1.5 =
// 1.85 on, and rows at -2.6 and 2.6 leave 2.6 - 0.35 - 1.5 = 0.75 to either side of the middle.
// Test names use the index, because the descriptions contain spaces, which GoogleTest names may
// not; inserting a case renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Tracks, LaneChoice,
    ::testing::Values(
        LaneCase{"an empty track leaves the hole where it is", {}, 1.2f, kTrack, 1.2f, 1.2f},
        LaneCase{"a battery line to the right", Line(Battery, 2.5f, 4, 8), -1, kTrack, 2.3f, 2.7f},
        LaneCase{"bombs straight ahead are passed clear of the opening", Line(Bomb, 0, 3, 5), 0.5f,
                 kTrack, 1.85f, 3.4f},
        LaneCase{"between two rows of bombs the hole takes the gap",
                 Join(Line(Bomb, -2.6f, 3, 6), Line(Bomb, 2.6f, 3, 6)), 2, kTrack, -0.75f, 0.75f},
        LaneCase{
            "the plus gate of a pair, not the minus one, though the minus one is nearer the hole",
            {Gate(-1.9f, 8, 5), Gate(1.9f, 8, -3)},
            1.9f,
            kTrack,
            -3.4f,
            -1.0f},
        LaneCase{"a trap costs more than the two batteries beside it are worth",
                 {Trap(2, 6), Battery(2, 5), Battery(2, 7), Battery(-2, 9)},
                 2,
                 kTrack,
                 -3.4f,
                 -1.0f},
        LaneCase{"what the hole has passed or what is beyond the look-ahead does not count",
                 {Battery(3, -2), Battery(-3, 45)},
                 0,
                 kTrack,
                 0,
                 0},
        LaneCase{"a trap the hole is still over keeps it away though its middle is passed",
                 {Trap(-1, -1.5f), Battery(-1, 3)},
                 3,
                 kTrack,
                 2.6f,
                 3.4f},
        LaneCase{"a battery line outside the reachable lanes pulls to the nearest edge",
                 Line(Battery, 4.5f, 3, 6), 0, kTrack, 3.35f, 3.4f},
        LaneCase{"a lane marker's range keeps the hole in its lane", Line(Battery, 0.5f, 3, 6), 3,
                 LaneRange{1.5f, 4}, 1.5f, 1.5f},
        LaneCase{"near batteries win over as many far ones",
                 Join(Line(Battery, -2.5f, 2, 3), Line(Battery, 2.5f, 22, 3)), 0, kTrack, -2.8f,
                 -2.2f}),
    [](const auto& testCase) { return "Case" + std::to_string(testCase.index); });

} // namespace
