#pragma once
// A field whose value a component or asset cannot use: reported as an AssetException naming the
// object and the field, so a broken scene or asset file stops the content check like any other
// bad value.
#include "engine/core/Exception.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {

[[noreturn]] inline void FailField(const Object& owner, const std::string& field,
                                   const std::string& problem) {
    throw AssetException("", owner.name(), field, problem);
}

} // namespace engine
