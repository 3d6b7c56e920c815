#pragma once
// The tweening subsystem's log lines: "TWEENING: <message>".
#include "engine/core/Log.h"

#include <exception>
#include <string_view>

namespace korvane::Tweening {

class TweeningUtil {
public:
    static constexpr const char* PREFIX = "TWEENING";

    static void Log(std::string_view message, engine::LogType severity = engine::LogType::Log);
    // The message directly followed by the exception's text, at the plain severity.
    static void LogExceptionWithMessage(const std::exception& exception, std::string_view message);
};

} // namespace korvane::Tweening
