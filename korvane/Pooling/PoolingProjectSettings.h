#pragma once
// The settings asset "Pooling": the pool containers whose pools are built at start-up, before the
// first scene loads. Without the asset there are no pools to build.
#include "engine/core/Ref.h"
#include "engine/reflect/Reflector.h"
#include "korvane/Core/ProjectSettingsAsset.h"
#include "korvane/Pooling/PoolObjectsContainer.h"

#include <vector>

namespace korvane::Pooling {

class PoolingProjectSettings final : public Core::ProjectSettingsAsset<PoolingProjectSettings> {
public:
    std::vector<engine::Ref<PoolObjectsContainer>> _containers;

    // The start-up hook: Init() on every container in order. An empty entry throws
    // ("PoolObjectsContainer at index {0} is null! Check your project settings."); the containers
    // before it stay initialised, the ones after it are not.
    static void Init();

    void Reflect(engine::Reflector& r) override { r.Field("_containers", _containers); }
};

} // namespace korvane::Pooling
