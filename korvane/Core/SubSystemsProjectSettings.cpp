#include "korvane/Core/SubSystemsProjectSettings.h"

#include "korvane/Core/EditorAttributes.h"
#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(korvane::Core::SubSystemsProjectSettings, korvane::Core::ProjectSettingsAsset<>,
                     "SubSystemsProjectSettings", "korvane.Core.Runtime.SubSystemsProjectSettings",
                     "korvane.Core.Runtime", korvane::Core::ProjectSettingsAttribute("SubSystems"));
