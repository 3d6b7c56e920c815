#pragma once
// `update-obstacles`: the obstacle lines' editor operation on a scene file. Every BatteryLine and
// NegativeObjectsLine of the scene (or only those of one object) is laid out again: obstacles
// beyond what its path holds are removed, missing ones are added as copies of its template, and
// the ones out of place are moved; only what changed is written back, the rest of the file stays
// as it was written.
#include <string>

namespace tool {

struct UpdateObstaclesCommand {
    std::string scene;     // the scene file
    std::string object;    // name or path of the object with the line; empty: every line
    std::string assetsDir; // supplies element templates and assets the scene refers to
};

// Prints one line per obstacle line (how many obstacles it holds, and how many were added,
// removed and moved) and returns 0; 1 when the file could not be written, 2 after printing the
// fault (file, object and field) of broken content or usage. A line the game would refuse to
// load is refused with the same message, and nothing is written.
int Run(const UpdateObstaclesCommand& command);

} // namespace tool
