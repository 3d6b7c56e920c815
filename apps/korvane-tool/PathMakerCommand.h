#pragma once
// The PathMaker's editor operations as commands on a scene file: `get-points` collects the track
// markers into _trackPoints, `make-path` fills the path from them; each reads the scene, runs the
// operation on the PathMaker it names and writes the changed fields back into the file.
#include <string>

namespace game {
class PathMaker;
} // namespace game

namespace tool {

struct PathMakerCommand {
    enum class Operation { GetPoints, MakePath };

    Operation operation = Operation::MakePath;
    std::string scene;     // the scene file
    std::string object;    // name or path of the object with the PathMaker; empty: the only one
    std::string assetsDir; // supplies element templates and assets the scene refers to
};

// Runs the operation on maker, as the command does on the PathMaker it finds; returns what to
// report. Throws InvalidOperationException starting with `where` when a field it needs is unset.
std::string ApplyPathMaker(PathMakerCommand::Operation operation, game::PathMaker& maker,
                           const std::string& where);

// Prints what was done; returns 0, or 2 after printing the fault (file, object and problem).
int Run(const PathMakerCommand& command);

} // namespace tool
