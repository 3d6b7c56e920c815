#pragma once
// What a game executable adds to the player without the engine knowing the game: flags of its
// own, a check of those flags against the loaded content, its set-up once the first scene has
// loaded, and lines of its own at the end of the run. Every step is optional.
#include <CLI/CLI.hpp>

#include <ostream>

namespace engine {

class PlayerExtension {
public:
    virtual ~PlayerExtension() = default;

    // Adds the game's flags; they are parsed with the player's (and listed by --help).
    virtual void AddOptions(CLI::App& app) {}
    // Right after the content loaded, before anything started. An ArgumentException ends the run
    // with exit code 2 and its message as the one line (a flag that does not fit the content).
    virtual void ContentLoaded() {}
    // After the first scene and the start-up hooks (the save is loaded), before the first frame.
    virtual void Started() {}
    // After the last frame, while the run's objects still exist and before the quit save.
    virtual void Finished(std::ostream& out) {}
};

} // namespace engine
