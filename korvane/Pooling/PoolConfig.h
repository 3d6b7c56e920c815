#pragma once
// How a pool keeps its parked instances: the room it reserves, the most it keeps, whether giving
// back an instance that is already parked is refused, and whether the element hooks
// (IPoolElement) are called.
#include "engine/reflect/Reflector.h"

#include <string>

namespace korvane::Pooling {

struct PoolConfig {
    int defaultCapacity = 10;
    int maxSize = 10000;
    bool collectionCheck = true;
    bool abstractionSupport = true;

    // 10, 10000, true, true.
    static PoolConfig Default() { return {}; }

    // Throws ArgumentException, named after the field, when defaultCapacity or maxSize is
    // negative; `owner` says whose configuration it is ("the pool of Coin").
    void Validate(const std::string& owner) const;

    void Reflect(engine::Reflector& r) {
        r.Field("defaultCapacity", defaultCapacity);
        r.Field("maxSize", maxSize);
        r.Field("collectionCheck", collectionCheck);
        r.Field("abstractionSupport", abstractionSupport);
    }
};

} // namespace korvane::Pooling
