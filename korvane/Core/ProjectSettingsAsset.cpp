/*
 * Holds the part of the settings base that does not depend on the settings type: the logging
 * called from OnEnable, and the type's registration.
 */
#include "korvane/Core/ProjectSettingsAsset.h"

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace korvane::Core {

void ProjectSettingsAsset<void>::Log(std::string_view message) {
    if constexpr (LOG) engine::Log::Info(message);
}

} // namespace korvane::Core

ENGINE_REGISTER_TYPE(korvane::Core::ProjectSettingsAsset<>, engine::DataAsset,
                     "ProjectSettingsAsset", "korvane.Core.Runtime.ProjectSettingsAsset",
                     "korvane.Core.Runtime");
