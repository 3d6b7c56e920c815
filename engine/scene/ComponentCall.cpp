#include "engine/scene/ComponentCall.h"

#include "engine/core/Log.h"

#include <exception>

namespace engine::detail {

void LogCallbackException(const Component& component) noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e, &component);
    } catch (...) {
        Log::Write(LogType::Exception, "A callback threw something that is not an exception.",
                   &component);
    }
}

} // namespace engine::detail
