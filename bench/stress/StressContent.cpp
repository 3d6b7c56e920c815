/*
 * Runs a shell script to generate a level folder and remembers the folder for each object count,
 * so later calls skip the script.
 */
#include "bench/stress/StressContent.h"

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>

namespace bench {

const std::filesystem::path& StressContent(int objects) {
    static std::map<int, std::filesystem::path> made;
    if (auto found = made.find(objects); found != made.end()) return found->second;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("korvane-stress-" + std::to_string(objects));
    const std::string command = std::string("'") + KORVANE_SOURCE_DIR +
                                "/bench/stress/make-stress-content.sh' '" + folder.string() +
                                "' --objects " + std::to_string(objects) + " > /dev/null";
    // Throwing before emplace keeps a failed count out of the map, so the next call tries again.
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("could not make the stress content: " + command);
    // Inserting into a std::map moves no nodes, so references returned earlier stay valid.
    return made.emplace(objects, folder).first->second;
}

} // namespace bench
