/*
 * Subscribes to the log on construction, copies every entry announced after that into a list the
 * queries search, and unsubscribes on destruction. The console setting is read before printing is
 * turned off and put back at the end, so captures nest if they end in reverse order.
 */
#include "engine/core/LogCapture.h"

#include "engine/core/Object.h"

#include <algorithm>

namespace engine {

// The delegate is kept as a member so that the destructor can remove the one added here.
LogCapture::LogCapture()
    : _listener(Delegate<void(const LogEntry&)>::Bind(this, &LogCapture::Record)),
      _consoleWasEnabled(Log::ConsoleEnabled()) {
    Log::SetConsoleEnabled(false);
    Log::MessageReceived().Add(_listener);
}

LogCapture::~LogCapture() {
    Log::MessageReceived().Remove(_listener);
    Log::SetConsoleEnabled(_consoleWasEnabled);
}

void LogCapture::Record(const LogEntry& entry) {
    // The context may be gone after this call, so its name is copied now.
    _entries.push_back({entry.type, entry.message, entry.context ? entry.context->name() : ""});
}

std::vector<std::string> LogCapture::messages() const {
    std::vector<std::string> result;
    for (const auto& e : _entries) result.push_back(e.message);
    return result;
}

std::vector<std::string> LogCapture::Messages(LogType type) const {
    std::vector<std::string> result;
    for (const auto& e : _entries)
        if (e.type == type) result.push_back(e.message);
    return result;
}

// Compares the whole message; a part of it does not match.
bool LogCapture::Contains(std::string_view message) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.message == message; });
}

bool LogCapture::Contains(LogType type, std::string_view message) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.type == type && e.message == message; });
}

} // namespace engine
