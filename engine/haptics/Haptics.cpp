/*
 * Passes a preset to the log and then to subscribers, unless the process-wide switch is off.
 */
#include "engine/haptics/Haptics.h"

#include "engine/core/Log.h"

#include <atomic>
#include <string>

namespace engine {

namespace {
std::atomic<bool> g_enabled{true};
} // namespace

std::string_view HapticPresetName(HapticPreset preset) {
    switch (preset) {
    case HapticPreset::LightImpact:
        return "LightImpact";
    case HapticPreset::SoftImpact:
        return "SoftImpact";
    case HapticPreset::Success:
        return "Success";
    case HapticPreset::Failure:
        return "Failure";
    }
    // Reached only by a value cast from outside the enum.
    return "Unknown";
}

void Haptics::PlayPreset(HapticPreset preset) {
    if (!g_enabled) return;
    Log::Info("Haptics: " + std::string(HapticPresetName(preset)));
    played().Invoke(preset);
}

bool Haptics::enabled() { return g_enabled; }
void Haptics::SetEnabled(bool enabled) { g_enabled = enabled; }

Event<void(HapticPreset)>& Haptics::played() {
    // Constructed on the first call, so even code running during static initialisation can
    // subscribe to a finished event.
    static Event<void(HapticPreset)> event;
    return event;
}

} // namespace engine
