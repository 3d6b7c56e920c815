/*
 * Registers the tween engine capacities as a project settings asset under the label "Tweening", so
 * the type is known to reflection.
 */
#include "korvane/Tweening/TweeningProjectSettings.h"

#include "korvane/Core/EditorAttributes.h"
#include "korvane/KorvaneRegistration.h"

KORVANE_REGISTER_TYPE(korvane::Tweening::TweeningProjectSettings,
                      korvane::Core::ProjectSettingsAsset<>, Tweening,
                      korvane::Core::ProjectSettingsAttribute("Tweening"));
