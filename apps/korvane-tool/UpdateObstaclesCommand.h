#pragma once
// `update-obstacles`: the obstacle lines' editor operation on a scene file. Every BatteryLine and
// NegativeObjectsLine of the scene (or only those of one object) is laid out again: obstacles
// beyond what its path holds are removed, missing ones are added as copies of its template, and
// the ones out of place are moved; only what changed is written back, the rest of the file stays
// as it was written.
#include <string>
#include <vector>

namespace engine {
class SceneFileEditor;
} // namespace engine

namespace game {
class ObstacleLineBase;
} // namespace game

namespace tool {

struct UpdateObstaclesCommand {
    std::string scene;     // the scene file
    std::string object;    // name or path of the object with the line; empty: every line
    std::string assetsDir; // supplies element templates and assets the scene refers to
};

// The lines of the object named `wanted` (name or path), or of the whole scene when it is empty.
// Throws KeyNotFoundException naming the file when there is none.
std::vector<game::ObstacleLineBase*> FindObstacleLines(const engine::SceneFileEditor& scene,
                                                       const std::string& wanted);
// Lays one line out again, recording copies in the scene; returns what to report. A line the
// game would refuse is an AssetException with the load check's message.
std::string UpdateObstacleLine(game::ObstacleLineBase& line, engine::SceneFileEditor& scene);

// Prints one line per obstacle line (how many obstacles it holds, and how many were added,
// removed and moved) and returns 0; 1 when the file could not be written, 2 after printing the
// fault (file, object and field) of broken content or usage. A line the game would refuse to
// load is refused with the same message, and nothing is written.
int Run(const UpdateObstaclesCommand& command);

} // namespace tool
