/*
 * Builds the pools of one group by calling Init() on each listed asset, stopping at the first
 * empty entry.
 */
#include "korvane/Pooling/PoolObjectsContainer.h"

#include "engine/core/Exception.h"
#include "korvane/Core/EditorAttributes.h"
#include "korvane/KorvaneRegistration.h"

#include <fmt/format.h>

namespace korvane::Pooling {

void PoolObjectsContainer::Init() {
    for (std::size_t i = 0; i < _poolObjects.size(); ++i) {
        PoolObject<>* pool = _poolObjects[i].Get();
        // Checked inside the loop, not up front: with entry 2 empty, pools 0 and 1 are already
        // built when this throws.
        if (!pool)
            throw engine::NullReferenceException(fmt::format(
                "PoolObject at index {0} of the container {1} is null! Check the container.", i,
                assetPath().empty() ? name() : assetPath()));
        pool->Init();
    }
}

} // namespace korvane::Pooling

KORVANE_REGISTER_TYPE(korvane::Pooling::PoolObjectsContainer, engine::DataAsset, Pooling,
                      korvane::Core::CreateAssetWindowAttribute("korvane/Pooling/",
                                                                "PoolObjectsContainer"));
