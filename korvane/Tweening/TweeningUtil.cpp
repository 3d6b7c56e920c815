/*
 * Builds the tweening log lines as text and hands them to the engine's log.
 */
#include "korvane/Tweening/TweeningUtil.h"

#include <fmt/format.h>

namespace korvane::Tweening {

void TweeningUtil::Log(std::string_view message, engine::LogType severity) {
    engine::Log::Write(severity, fmt::format("{0}: {1}", PREFIX, message));
}

void TweeningUtil::LogExceptionWithMessage(const std::exception& exception,
                                           std::string_view message) {
    // PREFIX is left out here, and the message has to bring its own separator.
    engine::Log::Info(fmt::format("{0}{1}", message, exception.what()));
}

} // namespace korvane::Tweening
