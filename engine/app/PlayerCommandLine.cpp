/*
 * Describes the player's flags to CLI11, parses argv and moves what was given into the caller's
 * PlayerOptions. A few flags write straight into the options; the others land in local variables
 * first, because their text needs splitting or because an absent flag must leave the default
 * alone. The checks attached to the flags run during the parse, so the conversions after it rely
 * on text that has already passed them.
 */
#include "engine/app/PlayerCommandLine.h"

#include "engine/app/CommandLine.h"
#include "engine/app/ExitCode.h"
#include "engine/app/PlayerExtension.h"

#include <regex>

namespace engine {

std::optional<int> ParsePlayerCommandLine(int argc, const char* const* argv, PlayerOptions& options,
                                          std::ostream& out, std::ostream& errors,
                                          PlayerExtension* extension) {
    CLI::App app{"Battery Hole: steer the hole, swallow batteries, beat the boss.", "battery-hole"};
    app.footer(kExitCodesHelp);
    // Whatever is still empty or 0 after the parse leaves its option at the default.
    std::string dataDir, window, inputScript, screenshot;
    std::vector<std::string> screenshotsAt;
    int frames = 0;
    double fixedDt = 0;
    app.add_flag("--headless", options.headless, "Run without a window");
    auto* framesOption = app.add_option("--frames", frames, "Stop after N frames")
                             ->check(WholeNumberFromTo(1, kMostFrames));
    app.add_option("--fixed-dt", fixedDt, "Deterministic mode: every frame advances S seconds")
        ->check(PositiveNumberUpTo(kLongestFixedFrame));
    app.add_option("--data-dir", dataDir, "Where saves are kept (default: the user's data folder)");
    app.add_option("--assets", options.assetsDir, "The content folder")
        ->check(CLI::ExistingDirectory);
    app.add_option("--window", window, "Window size WxH in pixels (default 540x960, portrait)")
        ->check(CLI::Validator(
            [](std::string& text) {
                // At most five digits a side and no leading zero, so 99999 is the largest size and
                // std::stoi below cannot overflow.
                return std::regex_match(text, std::regex("[1-9][0-9]{0,4}x[1-9][0-9]{0,4}"))
                           ? std::string()
                           : std::string("expected WxH, such as 540x960");
            },
            "WxH"));
    app.add_option("--input-script", inputScript,
                   "Replay a JSON timeline of pointer and key events")
        ->check(CLI::ExistingFile);
    app.add_option("--screenshot", screenshot, "Write the last frame (--frames N) as a PNG file")
        ->needs(framesOption);
    const CLI::Validator frameAndFile(
        [](std::string& text) {
            // Only the first colon separates, so the file name may hold more: 120:a:b.png is frame
            // 120 and file a:b.png.
            const auto colon = text.find(':');
            std::string frame = colon == std::string::npos ? text : text.substr(0, colon);
            if (colon == std::string::npos || colon + 1 == text.size())
                return std::string("expected FRAME:FILE, such as 120:start.png, not ") + text;
            const std::string bad = WholeNumberFromTo(1, kMostFrames)(frame);
            return bad.empty() ? bad : "the frame: " + bad;
        },
        "FRAME:FILE");
    // take_all keeps the values of every use of the flag; allow_extra_args(false) holds each use
    // to one value, so it does not swallow the arguments after it.
    app.add_option("--screenshot-at", screenshotsAt,
                   "Write frame FRAME as the PNG file FILE (FRAME:FILE; may be given again)")
        ->check(frameAndFile)
        ->take_all()
        ->allow_extra_args(false);
    // The extension has to add its flags before the parse, or they would be refused as unknown.
    if (extension) extension->AddOptions(app);
    app.add_flag("--draw-calls", options.reportDrawCalls,
                 "On exit, print how many draw calls the last frame took");
    if (auto exitCode = ParseCommandLine(app, argc, argv, out, errors)) return exitCode;

    if (frames > 0) options.frames = frames;
    if (fixedDt > 0) options.fixedFrameTime = fixedDt;
    if (!dataDir.empty()) options.dataDir = dataDir;
    if (!window.empty()) {
        // For 540x960 the x is at index 3, which gives 540 and 960.
        const auto x = window.find('x');
        options.windowWidth = std::stoi(window.substr(0, x));
        options.windowHeight = std::stoi(window.substr(x + 1));
    }
    if (!inputScript.empty()) options.inputScript = inputScript;
    if (!screenshot.empty()) options.screenshot = screenshot;
    for (const std::string& entry : screenshotsAt) {
        const auto colon = entry.find(':');
        options.screenshotsAt.emplace_back(std::stoi(entry.substr(0, colon)),
                                           entry.substr(colon + 1));
    }
    return std::nullopt;
}

} // namespace engine
