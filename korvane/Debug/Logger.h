#pragma once
// Keeps the latest log entries of the application for the debug panel's console: while enabled
// it receives every entry written through engine::Log, keeps those whose severity passes
// _captureLogsFromCategory as one coloured text each ("<color=yellow>[14:03:07 W] "text"\n
// </color>"), at most _maxLogsCount of them (the oldest goes first), and raises onLogUpdate after
// every change. Each kept entry is also appended, without its colour tags, to the debug log file
// (DebugLogFile) when one is open.
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::Debug {

class Logger : public engine::Component {
public:
    // Settings store these numbers: never renumber.
    enum class LogTypeFilter {
        None = 0,
        Log = 1,
        Warning = 2,
        Error = 4,
        Assert = 8,
        Exception = 16,
        All = 31,
    };

    LogTypeFilter _captureLogsFromCategory = LogTypeFilter::All;
    int _maxLogsCount = 100; // at least 1 (a scene with less fails to load)
    bool _logStacktrace = true;

    // Oldest first.
    std::span<const std::string> Logs() const { return _logs; }
    void Clear();
    engine::Event<void()> onLogUpdate;

    // What a severity shows: the colour of its text and its one-letter name; a severity the
    // filter has no flag for is always captured and shows magenta without a name.
    static std::string_view ColorOf(engine::LogType type);
    static std::string_view ShortNameOf(engine::LogType type);
    static LogTypeFilter FilterFlagOf(engine::LogType type);

    // Takes one entry as if the application had logged it (the subscription calls it).
    void Capture(const engine::LogEntry& entry);

    void Reflect(engine::Reflector& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _stringBuilder;
    std::vector<std::string> _logs;
    engine::Connection _subscription;
    // An onLogUpdate listener that logs must not feed itself without end.
    bool _capturing = false;
};

} // namespace korvane::Debug
