/*
 * Rejects negative pool sizes by running both through one local check, which throws at the first
 * bad value.
 */
#include "korvane/Pooling/PoolConfig.h"

#include "engine/core/Exception.h"

#include <fmt/format.h>

namespace korvane::Pooling {

void PoolConfig::Validate(const std::string& owner) const {
    auto check = [&](const char* field, int value) {
        if (value < 0)
            throw engine::ArgumentException(
                fmt::format("The {0} of {1} is {2}; it must be 0 or more.", field, owner, value),
                field);
    };
    // With both negative, only defaultCapacity is reported; zero passes for either.
    check("defaultCapacity", defaultCapacity);
    check("maxSize", maxSize);
}

} // namespace korvane::Pooling
