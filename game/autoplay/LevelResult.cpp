/*
 * Turns a level's record into two lines of text, one for how the attempt went and one for what it
 * cost the machine.
 */
#include "game/autoplay/LevelResult.h"

#include <fmt/format.h>

namespace game::autoplay {

std::string Describe(const LevelResult& result) {
    // A negative count, such as the default -1, is put in words, so a printed 0 still means the
    // finish was crossed.
    const std::string batteries = result.batteriesAtFinish < 0
                                      ? std::string("none (the finish was not reached)")
                                      : std::to_string(result.batteriesAtFinish);
    return fmt::format("level {} ({}) {}: batteries at the finish {}, stations fired {} of {}, "
                       "boss defeated {}, money {}, frames {}, time {:.2f} s of game time "
                       "({:.2f} s real)",
                       result.level, result.scene, result.won ? "won" : "lost", batteries,
                       result.stationsFired, result.stations, result.bossDefeated ? "yes" : "no",
                       result.money, result.frames, result.gameSeconds, result.realSeconds);
}

std::string DescribeCost(const LevelResult& result) {
    // With no measured frames the divisor is 1, which avoids 0 / 0. A sum of 0.5 s over 50 frames
    // gives 0.5 / 50 * 1000 = 10 ms.
    const double frames = result.measuredFrames > 0 ? result.measuredFrames : 1;
    return fmt::format("level {} measured: resident {} KiB (anonymous {} KiB), frame time mean "
                       "{:.3f} ms, max {:.3f} ms, CPU {:.3f} ms over {} frames",
                       result.level, result.resident.totalKiB, result.resident.anonymousKiB,
                       result.frameSecondsSum / frames * 1000, result.frameSecondsMost * 1000,
                       result.cpuSecondsSum / frames * 1000, result.measuredFrames);
}

} // namespace game::autoplay
