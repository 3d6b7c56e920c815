#pragma once
// The debug log on disk: every line the debug panel's logger captures, in the data directory,
// for a tester to attach to a report. "debug-log.txt" is the current file and
// "debug-log.previous.txt" the one before it, each at most 1 MB (see RotatingLogFile). Main
// thread only, like the logger that feeds it.
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace korvane::Debug {

class DebugLogFile {
public:
    static constexpr std::size_t MaxBytes = 1024 * 1024;
    static constexpr std::string_view CurrentName = "debug-log.txt";
    static constexpr std::string_view PreviousName = "debug-log.previous.txt";

    // Opens the file in that folder (usually Application::persistentDataPath()), closing one
    // opened before. Opening the folder already open does nothing.
    static void Open(const std::filesystem::path& dataDir, std::size_t maxBytes = MaxBytes);
    // Open(Application::persistentDataPath()): the start-up hook before the first scene loads,
    // so the panel's logger has its file from the first line it captures.
    static void OpenInDataFolder();
    // Nothing happens while no file is open.
    static void Append(std::string_view line);
    static void Close();
    static bool IsOpen();
    // The current file, or an empty path while none is open.
    static std::filesystem::path CurrentPath();
};

} // namespace korvane::Debug
