#include "korvane/Tweening/TweeningProjectSettings.h"

#include "engine/reflect/TypeRegistry.h"
#include "korvane/Core/EditorAttributes.h"

ENGINE_REGISTER_TYPE(korvane::Tweening::TweeningProjectSettings, korvane::Core::ProjectSettingsAsset<>,
                     "TweeningProjectSettings", "korvane.Tweening.Runtime.TweeningProjectSettings",
                     "korvane.Tweening.Runtime", korvane::Core::ProjectSettingsAttribute("Tweening"));
