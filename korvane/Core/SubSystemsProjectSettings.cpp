/*
 * Registers the settings asset type, naming the default ProjectSettingsAsset as base, with an
 * attribute that carries "SubSystems".
 */
#include "korvane/Core/SubSystemsProjectSettings.h"

#include "korvane/Core/EditorAttributes.h"
#include "korvane/KorvaneRegistration.h"

KORVANE_REGISTER_TYPE(korvane::Core::SubSystemsProjectSettings,
                      korvane::Core::ProjectSettingsAsset<>, Core,
                      korvane::Core::ProjectSettingsAttribute("SubSystems"));
