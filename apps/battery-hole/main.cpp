// The game executable: reads the command line and hands over to the engine's player, with the
// game's own flags (GameLaunch).
#include "GameLaunch.h"
#include "engine/app/Player.h"
#include "engine/app/PlayerCommandLine.h"

#include <iostream>

#ifndef BATTERY_HOLE_ASSETS_DIR
#define BATTERY_HOLE_ASSETS_DIR "assets"
#endif

int main(int argc, char** argv) {
    engine::PlayerOptions options;
    options.assetsDir = BATTERY_HOLE_ASSETS_DIR;
    game::GameLaunch launch;
    if (auto exitCode =
            engine::ParsePlayerCommandLine(argc, argv, options, std::cout, std::cerr, &launch))
        return *exitCode;
    return engine::Player(options, std::cout, std::cerr, &launch).Run();
}
