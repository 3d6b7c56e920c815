/*
 * Needs a current exception, so call it inside a catch block.
 */
#include "engine/scene/ComponentCall.h"

#include "engine/core/ExceptionLog.h"

namespace engine::detail {

void LogCallbackException(const Component& component) noexcept { LogCurrentException(&component); }

} // namespace engine::detail
