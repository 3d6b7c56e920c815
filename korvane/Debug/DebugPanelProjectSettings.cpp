/*
 * Registers the settings asset type under the name "DebugPanel", so that it can be looked up by
 * name.
 */
#include "korvane/Debug/DebugPanelProjectSettings.h"

#include "korvane/Core/EditorAttributes.h"
#include "korvane/KorvaneRegistration.h"

KORVANE_REGISTER_TYPE(korvane::Debug::DebugPanelProjectSettings,
                      korvane::Core::ProjectSettingsAsset<>, Debug,
                      korvane::Core::ProjectSettingsAttribute("DebugPanel"));
