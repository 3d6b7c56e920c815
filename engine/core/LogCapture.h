#pragma once
// Records every log entry written while it lives and keeps the console quiet meanwhile. Tests use
// it to assert on exact log lines.
#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace engine {

class LogCapture {
public:
    struct Entry {
        LogType type;
        std::string message;
        std::string contextName;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& entries() const { return _entries; }
    std::vector<std::string> messages() const;
    std::vector<std::string> Messages(LogType type) const;
    bool Contains(std::string_view message) const;
    bool Contains(LogType type, std::string_view message) const;
    void Clear() { _entries.clear(); }

private:
    void Record(const LogEntry& entry);

    std::vector<Entry> _entries;
    Delegate<void(const LogEntry&)> _listener;
    bool _consoleWasEnabled;
};

} // namespace engine
