#pragma once
// The one way the engine reports an exception it caught so that the game goes on (a component
// callback, a routine, a start-up hook, a hook of a frame stage): an engine exception as
// "Kind: message", any other std::exception as "exception: what()", anything else thrown as
// "unknown exception". Never throws, so it is safe in destructors and noexcept catch blocks.
#include <exception>
#include <string>
#include <string_view>

namespace engine {

class Object;

// "InvalidOperationException: message", "exception: what()" or "unknown exception".
std::string DescribeException(const std::exception_ptr& error);
std::string DescribeException(const std::exception& error);

// Logs at exception severity with `context` as the log's context object. `source`, when given,
// leads the text ("Start-up hook X (AfterSceneLoad): ...") for callers without a context object.
void LogException(const std::exception_ptr& error, const Object* context = nullptr,
                  std::string_view source = {}) noexcept;

// LogException for the exception being handled; call it only inside a catch block.
inline void LogCurrentException(const Object* context = nullptr,
                                std::string_view source = {}) noexcept {
    LogException(std::current_exception(), context, source);
}

} // namespace engine
