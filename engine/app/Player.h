#pragma once
// The game's host: loads the content, opens the window (unless headless or there is no display),
// runs the three start-up phases around the first scene of the build list, then steps frames until
// the game quits (Application::Quit, a quit event of the input script, SIGINT or SIGTERM) or the
// frame budget is spent; then it runs the quit path (OnApplicationQuit, the quit save).
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct PlayerOptions {
    std::filesystem::path assetsDir;
    std::optional<std::filesystem::path> dataDir;
    bool headless = false;
    std::optional<int> frames;            // run this many frames, then end
    std::optional<double> fixedFrameTime; // deterministic mode
    int windowWidth = 540;                // --window WxH
    int windowHeight = 960;
    std::optional<std::filesystem::path> inputScript; // a scripted input timeline (JSON)
    std::optional<std::filesystem::path> screenshot;  // the last frame (--frames) as PNG
    // --screenshot-at FRAME:FILE, repeatable: pictures of several frames of one run (the screens
    // a scripted or autoplayed run passes through), in the order given.
    std::vector<std::pair<int, std::filesystem::path>> screenshotsAt;
    bool reportDrawCalls = false; // --draw-calls: print the last frame's draw calls on exit
};

class PlayerExtension;

class Player {
public:
    // The extension (the game's own flags and set-up) must outlive the player.
    explicit Player(PlayerOptions options, std::ostream& out, std::ostream& errors,
                    PlayerExtension* extension = nullptr);

    // Returns kExitOk (also after a quit signal), or kExitBadInput after printing the one message
    // that names the broken file, object and field (nothing has started then), or kExitFailed when
    // the screenshot failed (ExitCode.h). The extension's ContentLoaded refusing a flag is
    // kExitBadInput too.
    int Run();

private:
    bool TakesScreenshots() const;

    PlayerOptions _options;
    std::ostream& _out;
    std::ostream& _errors;
    PlayerExtension* _extension;
};

} // namespace engine
