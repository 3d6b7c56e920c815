#include "game/autoplay/LevelResult.h"

#include <fmt/format.h>

namespace game::autoplay {

std::string Describe(const LevelResult& result) {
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

} // namespace game::autoplay
