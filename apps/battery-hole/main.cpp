// The game executable: reads the command line and hands over to the engine's player.
#include "engine/app/Player.h"
#include "engine/app/PlayerCommandLine.h"

#include <iostream>

#ifndef BATTERY_HOLE_ASSETS_DIR
#define BATTERY_HOLE_ASSETS_DIR "assets"
#endif

int main(int argc, char** argv) {
    engine::PlayerOptions options;
    options.assetsDir = BATTERY_HOLE_ASSETS_DIR;
    if (auto exitCode = engine::ParsePlayerCommandLine(argc, argv, options, std::cout, std::cerr))
        return *exitCode;
    return engine::Player(options, std::cout, std::cerr).Run();
}
