#pragma once
// Plays haptic presets. Desktop machines have no motor, so playing logs the preset ("Haptics:
// LightImpact") and raises `played`, which is how tests and the debug tools observe feedback.
// Disabled haptics (a player setting) neither log nor raise.
#include "engine/core/Event.h"
#include "engine/haptics/HapticPreset.h"

namespace engine {

class Haptics {
public:
    static void PlayPreset(HapticPreset preset);
    static bool enabled();
    static void SetEnabled(bool enabled);
    static Event<void(HapticPreset)>& played();
};

} // namespace engine
