#include "game/autoplay/ResidentMemory.h"

#include <fstream>
#include <string>

namespace game::autoplay {

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6)); // "VmRSS:  1234 kB"
    return -1;
}

} // namespace game::autoplay
