#pragma once
// The game's host: loads the content, runs the three start-up phases around the first scene of
// the build list, then steps frames until the game quits or the frame budget is spent.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace engine {

struct PlayerOptions {
    std::filesystem::path assetsDir;
    std::optional<std::filesystem::path> dataDir;
    bool headless = false;
    std::optional<int> frames;        // run this many frames, then end
    std::optional<double> fixedFrameTime; // deterministic mode
};

class Player {
public:
    // Exit codes of Run.
    static constexpr int kOk = 0;
    static constexpr int kBrokenContent = 2;

    explicit Player(PlayerOptions options, std::ostream& out, std::ostream& errors);

    // Returns kOk, or kBrokenContent after printing the one message that names the broken file,
    // object and field (nothing has started then).
    int Run();

private:
    PlayerOptions _options;
    std::ostream& _out;
    std::ostream& _errors;
};

} // namespace engine
