/*
 * Builds the pools before the first scene loads: the start-up hook runs Init, which fetches the
 * settings asset and has its containers initialise their pools in turn. Objects in that scene can
 * therefore take elements straight away.
 */
#include "korvane/Pooling/PoolingProjectSettings.h"

#include "engine/core/Exception.h"
#include "engine/loop/StartupHooks.h"
#include "korvane/Core/EditorAttributes.h"
#include "korvane/KorvaneRegistration.h"

#include <fmt/format.h>

namespace korvane::Pooling {

void PoolingProjectSettings::Init() {
    PoolingProjectSettings* settings = Get();
    if (!settings) return;
    for (std::size_t i = 0; i < settings->_containers.size(); ++i) {
        PoolObjectsContainer* container = settings->_containers[i].Get();
        if (!container)
            throw engine::NullReferenceException(fmt::format(
                "PoolObjectsContainer at index {0} is null! Check your project settings.", i));
        // An exception from a container's own Init also leaves this loop, so later containers stay
        // without pools.
        container->Init();
    }
}

} // namespace korvane::Pooling

ENGINE_STARTUP_HOOK(BeforeSceneLoad, korvane::Pooling::PoolingProjectSettings::Init);

KORVANE_REGISTER_TYPE(korvane::Pooling::PoolingProjectSettings,
                      korvane::Core::ProjectSettingsAsset<>, Pooling,
                      korvane::Core::ProjectSettingsAttribute("Pooling"));
