#pragma once
// How one level attempt of the autoplayer ended: what the headless run prints as its summary.
#include "game/autoplay/ResidentMemory.h"

#include <cstdint>
#include <string>

namespace game::autoplay {

struct LevelResult {
    int level = 0;     // the level's number in the run's progress (1 for the first level)
    std::string scene; // the level's scene path
    bool won = false;
    int batteriesAtFinish = -1; // the count as the hole crossed the finish; -1: never got there
    int stationsFired = 0;
    int stations = 0;
    bool bossDefeated = false;
    int money = 0;            // the player's money when the level ended
    std::uint64_t frames = 0; // frames since the start of the game when it ended
    double gameSeconds = 0;   // game time since the start, likewise
    double realSeconds = 0;   // wall-clock time since the autoplayer started
    // What the level cost the machine: resident memory when it ended, and the wall-clock time of
    // its frames, from the first after its load to the one that ended it, and the process's CPU
    // time over them (which other programs on the machine change less).
    ResidentMemory resident;
    int measuredFrames = 0;
    double frameSecondsSum = 0;
    double frameSecondsMost = 0;
    double cpuSecondsSum = 0;
};

// One line: "level 1 (scenes/levels/Level1.scene.json) won: batteries at the finish 23, ...".
std::string Describe(const LevelResult& result);
// A second line on its cost: "level 1 measured: resident 712345 KiB (anonymous 412345 KiB), frame
// time mean 9.876 ms, max 31.234 ms, CPU 9.512 ms over 2345 frames".
std::string DescribeCost(const LevelResult& result);

} // namespace game::autoplay
