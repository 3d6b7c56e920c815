/*
 * Turns log entries into console text. OnEnable subscribes Capture to the application's log, and
 * OnDisable ends that. Capture filters by severity, builds the plain line in the reused
 * _stringBuilder, sends it to the log file, wraps it in a colour tag for _logs and then tells the
 * listeners, who thus find the new entry in place.
 */
#include "korvane/Debug/Logger.h"

#include "engine/reflect/Reflector.h"
#include "korvane/Debug/DebugLogFile.h"
#include "korvane/KorvaneRegistration.h"

#include <algorithm>
#include <ctime>

KORVANE_REGISTER_TYPE(korvane::Debug::Logger, engine::Component, Debug);

namespace korvane::Debug {

namespace {

// The long time pattern of the invariant culture, which the console uses whatever the device's.
std::string LocalTimeText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

} // namespace

std::string_view Logger::ColorOf(engine::LogType type) {
    switch (type) {
    case engine::LogType::Error:
    case engine::LogType::Assert:
    case engine::LogType::Exception:
        return "red";
    case engine::LogType::Warning:
        return "yellow";
    case engine::LogType::Log:
        return "white";
    }
    return "magenta";
}

std::string_view Logger::ShortNameOf(engine::LogType type) {
    switch (type) {
    case engine::LogType::Error:
    case engine::LogType::Exception:
        return "E";
    case engine::LogType::Assert:
        return "A";
    case engine::LogType::Warning:
        return "W";
    case engine::LogType::Log:
        return "I";
    }
    return "";
}

Logger::LogTypeFilter Logger::FilterFlagOf(engine::LogType type) {
    switch (type) {
    case engine::LogType::Error:
        return LogTypeFilter::Error;
    case engine::LogType::Assert:
        return LogTypeFilter::Assert;
    case engine::LogType::Warning:
        return LogTypeFilter::Warning;
    case engine::LogType::Log:
        return LogTypeFilter::Log;
    case engine::LogType::Exception:
        return LogTypeFilter::Exception;
    }
    return LogTypeFilter::None;
}

void Logger::Capture(const engine::LogEntry& entry) {
    // An entry that arrives while another is being captured is dropped, not queued.
    if (_capturing) return;
    LogTypeFilter flag = FilterFlagOf(entry.type);
    if (flag != LogTypeFilter::None &&
        (static_cast<int>(_captureLogsFromCategory) & static_cast<int>(flag)) == 0)
        return;
    // Its destructor clears the flag on every way out, exceptions included; otherwise one throwing
    // listener would stop capturing for good.
    struct Reentry {
        bool& flag;
        ~Reentry() { flag = false; }
    } reentry{_capturing};
    _capturing = true;
    // The plain line first: the file gets it without the colour tags.
    _stringBuilder.clear();
    _stringBuilder.append("[").append(LocalTimeText()).append(" ");
    _stringBuilder.append(ShortNameOf(entry.type)).append("] \"");
    _stringBuilder.append(entry.message).append("\"\n");
    if (_logStacktrace) _stringBuilder.append(entry.stackTrace);
    // Trims trailing breaks on a view, so _stringBuilder keeps them for the console text.
    std::string_view line = _stringBuilder;
    while (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    DebugLogFile::Append(line);

    std::string text;
    // The tags add at most 23 characters, 16 of fixed text and 7 for "magenta".
    text.reserve(_stringBuilder.size() + 24);
    text.append("<color=").append(ColorOf(entry.type)).append(">");
    text.append(_stringBuilder).append("</color>");
    // The floor of 1 comes before the cast: a negative maximum would turn into a huge unsigned one
    // and nothing would be dropped.
    const std::size_t most = static_cast<std::size_t>(std::max(_maxLogsCount, 1));
    if (_logs.size() < most) {
        _logs.push_back(std::move(text));
    } else {
        // A maximum lowered while running drops every entry above it at once.
        _logs.erase(_logs.begin(), _logs.begin() + std::ptrdiff_t(_logs.size() - most + 1));
        // With 100 entries and a maximum lowered to 10, 100 - 10 + 1 = 91 go and 9 stay, so this
        // one makes 10.
        _logs.push_back(std::move(text));
    }
    onLogUpdate.Invoke();
}

void Logger::Clear() {
    _logs.clear();
    onLogUpdate.Invoke();
}

void Logger::OnEnable() {
    // The lambda holds this, so the connection must be cut before the logger is destroyed.
    _subscription = engine::Log::MessageReceived().Connect(
        [this](const engine::LogEntry& entry) { Capture(entry); });
}

void Logger::OnDisable() { _subscription.Disconnect(); }

void Logger::Reflect(engine::Reflector& r) {
    r.Field("_captureLogsFromCategory", _captureLogsFromCategory);
    r.Field("_maxLogsCount", _maxLogsCount);
    r.Field("_logStacktrace", _logStacktrace);
}

} // namespace korvane::Debug
