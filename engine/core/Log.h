#pragma once
// The engine log: every entry has a severity, a text and an optional context object. Entries are
// printed to the console and announced through Log::MessageReceived (the debug console listens).
#include "engine/core/Event.h"

#include <string>
#include <string_view>

namespace engine {

class Object;

// Numeric values are what log filters and stored settings use: never renumber.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
    std::string stackTrace;
    const Object* context = nullptr; // valid only during the notification
};

class Log {
public:
    static void Write(LogType type, std::string_view message, const Object* context = nullptr);
    static void Info(std::string_view message, const Object* context = nullptr) {
        Write(LogType::Log, message, context);
    }
    static void Warning(std::string_view message, const Object* context = nullptr) {
        Write(LogType::Warning, message, context);
    }
    static void Error(std::string_view message, const Object* context = nullptr) {
        Write(LogType::Error, message, context);
    }
    static void Exception(const std::exception& exception, const Object* context = nullptr);

    // Raised for every entry, after it was printed.
    static Event<void(const LogEntry&)>& MessageReceived();

    // Console printing can be switched off (tests capture instead of printing).
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
};

} // namespace engine
