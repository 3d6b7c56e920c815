#pragma once
// The PathMaker's editor operations as commands on a scene file: `get-points` collects the track
// markers into _trackPoints, `make-path` fills the path from them; each reads the scene, runs the
// operation on the PathMaker it names and writes the changed fields back into the file.
#include <string>

namespace tool {

struct PathMakerCommand {
    enum class Operation { GetPoints, MakePath };

    Operation operation = Operation::MakePath;
    std::string scene;     // the scene file
    std::string object;    // name or path of the object with the PathMaker; empty: the only one
    std::string assetsDir; // supplies element templates and assets the scene refers to
};

// Prints what was done; returns 0, or 2 after printing the fault (file, object and problem).
int Run(const PathMakerCommand& command);

} // namespace tool
