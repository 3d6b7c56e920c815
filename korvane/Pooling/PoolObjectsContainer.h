#pragma once
// A group of pool assets that the pooling settings initialise together.
#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflector.h"
#include "korvane/Pooling/PoolObject.h"

#include <vector>

namespace korvane::Pooling {

class PoolObjectsContainer final : public engine::DataAsset {
public:
    std::vector<engine::Ref<PoolObject<>>> _poolObjects;

    // Init() on every pool asset, in order; an empty entry throws NullReferenceException naming
    // the container and the index, and the entries after it are not initialised.
    void Init();

    void Reflect(engine::Reflector& r) override { r.Field("_poolObjects", _poolObjects); }
};

} // namespace korvane::Pooling
