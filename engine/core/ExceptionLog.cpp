#include "engine/core/ExceptionLog.h"

#include "engine/core/Exception.h"
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

std::string DescribeException(const std::exception& error) {
    const auto* known = dynamic_cast<const engine::Exception*>(&error);
    return std::string(known ? known->KindName() : "exception") + ": " + error.what();
}

std::string DescribeException(const std::exception_ptr& error) {
    if (!error) return "unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        return DescribeException(thrown);
    } catch (...) {
        return "unknown exception";
    }
}

void LogException(const std::exception_ptr& error, const Object* context,
                  std::string_view source) noexcept {
    try {
        std::string text = source.empty() ? std::string() : std::string(source) + ": ";
        text += DescribeException(error);
        Log::Write(LogType::Exception, text, context);
    } catch (...) {
        // Reporting failed (out of memory, a log listener that throws): the caller is handling
        // a fault already and must not be given a second one.
        std::fputs("[Exception] an exception was caught, and logging it failed\n", stderr);
    }
}

} // namespace engine
