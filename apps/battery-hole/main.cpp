// The game executable: parses the command line and hands over to the engine's player.
#include "engine/app/Player.h"

#include <CLI/CLI.hpp>

#include <iostream>

#ifndef BATTERY_HOLE_ASSETS_DIR
#define BATTERY_HOLE_ASSETS_DIR "assets"
#endif

int main(int argc, char** argv) {
    CLI::App app{"Battery Hole: steer the hole, swallow batteries, beat the boss."};
    engine::PlayerOptions options;
    options.assetsDir = BATTERY_HOLE_ASSETS_DIR;
    std::string dataDir;
    int frames = 0;
    double fixedDt = 0;
    app.add_flag("--headless", options.headless, "Run without a window");
    app.add_option("--frames", frames, "Stop after N frames")->check(CLI::PositiveNumber);
    app.add_option("--fixed-dt", fixedDt, "Deterministic mode: every frame advances S seconds")
        ->check(CLI::PositiveNumber);
    app.add_option("--data-dir", dataDir, "Where saves are kept (default: the user's data folder)");
    app.add_option("--assets", options.assetsDir, "The content folder")->check(CLI::ExistingDirectory);
    CLI11_PARSE(app, argc, argv);

    if (frames > 0) options.frames = frames;
    if (fixedDt > 0) options.fixedFrameTime = fixedDt;
    if (!dataDir.empty()) options.dataDir = dataDir;
    return engine::Player(options, std::cout, std::cerr).Run();
}
