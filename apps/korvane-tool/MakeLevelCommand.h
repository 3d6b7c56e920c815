#pragma once
// `make-level DESIGN [--out SCENE]`: writes the level scene a design describes. The level frame
// (what every level has: carrier, hole, cameras, ground, event hubs, end screens, the finish)
// gets the design's track pieces and ground; the PathMaker's get-points and make-path fill the
// track's path; the placements are laid along the path the carrier follows; update-obstacles
// fills the obstacle lines; and the scene is checked as the game checks it before it replaces
// SCENE.
#include <string>

namespace tool {

struct MakeLevelCommand {
    std::string design;    // the *.design.json file
    std::string out;       // empty: scenes/levels/<design name>.scene.json in the assets folder
    std::string assetsDir; // templates, assets and the level frame
};

// Prints what was written and returns 0; 2 after printing the fault of a broken design or frame
// (file, line or object, and field); 1 when the scene could not be written. On a fault SCENE is
// left as it was.
int Run(const MakeLevelCommand& command);

} // namespace tool
