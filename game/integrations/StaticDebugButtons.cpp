// Debug-panel buttons for testers: where the game keeps its files, and what the analytics
// database holds so far. They are listed in assets/settings/DebugPanel.asset.json by
// `korvane-tool debug-buttons`.
#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/integrations/AnalyticsLevelCounts.h"
#include "game/integrations/StoredAnalyticsKit.h"
#include "korvane/Debug/DebugButtonRegistration.h"
#include "korvane/Debug/DebugLogFile.h"

#include <fmt/format.h>

namespace game {

// Static methods without state: the macro lines at the end of the file make each one a button, and
// each writes its answer to the engine log, where the tester reads it.
struct StaticDebugButtons {
    static void LogSaveFolder() {
        engine::Log::Info(
            fmt::format("Save folder: {}", engine::Application::persistentDataPath().string()));
    }

    static void LogDebugLogFile() {
        // An empty path is taken to mean that no log file is open and gets its own message, so the
        // tester does not see a blank path.
        const std::filesystem::path file = korvane::Debug::DebugLogFile::CurrentPath();
        engine::Log::Info(file.empty() ? std::string("Debug log file: none is open")
                                       : fmt::format("Debug log file: {}", file.string()));
    }

    static void LogAnalyticsCounts() {
        // The same folder and file name that AnalyticsKit::Current gives the kit it builds, so the
        // counts come from that kit's database. A kit set up with another file is not read here.
        const std::filesystem::path file =
            engine::Application::persistentDataPath() / StoredAnalyticsKit::kFileName;
        // Only engine::IOException becomes a warning; other exceptions leave the method.
        try {
            const std::vector<AnalyticsLevelCounts> levels = ReadAnalyticsLevelCounts(file);
            // With no entries the loop below does not run, so this is the only output. Otherwise
            // each entry gives one line, such as "level 3 started 5, failed 2, completed 1".
            if (levels.empty()) engine::Log::Info("Analytics: no level reports yet");
            for (const AnalyticsLevelCounts& level : levels)
                engine::Log::Info(fmt::format("Analytics: level {} started {}, failed {}, "
                                              "completed {}",
                                              level.level, level.started, level.failed,
                                              level.completed));
        } catch (const engine::IOException& error) {
            engine::Log::Warning(fmt::format("Analytics: {}", error.what()));
        }
    }
};

} // namespace game

// The game library's names, as its registered types use them (game/GameRegistration.h).
#define GAME_DEBUG_BUTTON(Method, ...)                                                             \
    KORVANE_DEBUG_BUTTON(game::StaticDebugButtons, Method, "Game",                                 \
                         "Game.Scripts.Runtime.StaticDebugButtons", __VA_ARGS__)

// The macro takes the method's name, so a renamed method must be renamed here too.
GAME_DEBUG_BUTTON(LogSaveFolder,
                  korvane::Debug::DebugPanelButtonAttribute("Commands", "Files/Log save folder"));
GAME_DEBUG_BUTTON(LogDebugLogFile,
                  korvane::Debug::DebugPanelButtonAttribute("Commands",
                                                            "Files/Log debug log file"));
GAME_DEBUG_BUTTON(LogAnalyticsCounts,
                  korvane::Debug::DebugPanelButtonAttribute("Commands",
                                                            "Analytics/Log level counts"));
