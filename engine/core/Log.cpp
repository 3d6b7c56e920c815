/*
 * Turns each log call into one LogEntry, prints it when the console switch is on, then passes the
 * same entry to the listeners of MessageReceived. Exceptions take that path too, once they have
 * been described as text. The switch is shared by the whole process and governs printing only, so
 * listeners are notified even while it is off.
 */
#include "engine/core/Log.h"

#include "engine/core/ExceptionLog.h"
#include "engine/core/Object.h"

#include <atomic>
#include <cstdio>

namespace engine {

namespace {
std::atomic<bool> consoleEnabled{true};
}

const char* LogTypeName(LogType type) {
    switch (type) {
    case LogType::Error:
        return "Error";
    case LogType::Assert:
        return "Assert";
    case LogType::Warning:
        return "Warning";
    case LogType::Log:
        return "Log";
    case LogType::Exception:
        return "Exception";
    }
    return "Unknown";
}

Event<void(const LogEntry&)>& Log::MessageReceived() {
    // Constructed on first call, so other static initializers can subscribe whatever the order
    // they run in.
    static Event<void(const LogEntry&)> event;
    return event;
}

void Log::SetConsoleEnabled(bool enabled) { consoleEnabled = enabled; }
bool Log::ConsoleEnabled() { return consoleEnabled; }

void Log::Write(LogType type, std::string_view message, const Object* context) {
    LogEntry entry{type, std::string(message), {}, context};
    if (consoleEnabled) {
        FILE* stream = type == LogType::Log ? stdout : stderr;
        // The console has no object to click on, so the line names the context itself.
        std::string where = context ? " [" + context->ToString() + "]" : std::string();
        // A string_view need not end in a null character, so the text is printed by explicit
        // length.
        if (type == LogType::Log)
            std::fprintf(stream, "%.*s%s\n", int(message.size()), message.data(), where.c_str());
        else
            std::fprintf(stream, "[%s] %.*s%s\n", LogTypeName(type), int(message.size()),
                         message.data(), where.c_str());
        // Flushed before the listeners run, so the line is already out if one of them fails.
        std::fflush(stream);
    }
    MessageReceived().Invoke(entry);
}

void Log::Exception(const std::exception& exception, const Object* context) {
    Write(LogType::Exception, DescribeException(exception), context);
}

} // namespace engine
