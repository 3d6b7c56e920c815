/*
 * Reads the process's resident memory from Linux's status file; if it cannot be opened, both
 * figures stay -1.
 */
#include "game/autoplay/ResidentMemory.h"

#include <fstream>
#include <string>

namespace game::autoplay {

ResidentMemory ResidentNow() {
    ResidentMemory memory;
    std::ifstream status("/proc/self/status");
    // Lines such as "VmRSS:    1234 kB".
    for (std::string line; std::getline(status, line);) {
        // stol skips the blanks and stops at the unit.
        if (line.rfind("VmRSS:", 0) == 0) memory.totalKiB = std::stol(line.substr(6));
        if (line.rfind("RssAnon:", 0) == 0) memory.anonymousKiB = std::stol(line.substr(8));
    }
    return memory;
}

} // namespace game::autoplay
