/*
 * Resolves the methods listed in the settings into buttons and keeps them in one static map keyed
 * by panel name. Init_Build fills the map from a start-up hook, and the lookups only read it, so
 * they find nothing before the hook has run. Entries that fail to resolve are logged and skipped.
 */
#include "korvane/Debug/DebugPanelStaticBinder.h"

#include "engine/core/Log.h"
#include "engine/loop/StartupHooks.h"
#include "korvane/Debug/DebugPanelProjectSettings.h"

#include <fmt/format.h>

namespace korvane::Debug {

DebugPanelStaticBinder::PanelToAttributes DebugPanelStaticBinder::_panelToAttributes;

void DebugPanelStaticBinder::StaticBindedButton::Invoke() const {
    if (info && info->call) info->call();
}

std::string DebugPanelStaticBinder::StaticBindedButton::Label() const {
    if (!attribute.path.empty()) return attribute.path.back();
    return info ? info->name : std::string();
}

void DebugPanelStaticBinder::Init_Build() {
    _panelToAttributes.clear();
    const DebugPanelProjectSettings* settings = DebugPanelProjectSettings::Get();
    if (!settings) return;
    for (const SerializableMethodInfo& entry : settings->_staticBindedMethods) {
        const engine::StaticMethod* method = entry.Resolve();
        // An unresolved method also gives a null attribute, so both failures take the branch
        // below, and a stored button has a non-null info.
        const DebugPanelButtonAttribute* attribute =
            method ? method->GetAttribute<DebugPanelButtonAttribute>() : nullptr;
        if (!attribute) {
            // Settings written before an operation was renamed or removed must not stop the run.
            engine::Log::Error(fmt::format(
                "DebugPanel settings: no static debug button {}.{} in library \"{}\"{}; skipped",
                entry.type, entry.method, entry.assembly,
                method ? " (the method is registered without DebugPanelButtonAttribute)" : ""));
            continue;
        }
        _panelToAttributes[attribute->debugPanelName].push_back({*attribute, method});
    }
}

std::span<const DebugPanelStaticBinder::StaticBindedButton>
DebugPanelStaticBinder::GetBindingsForPanel(std::string_view panelName) {
    auto found = _panelToAttributes.find(panelName);
    // The unnamed buttons are a replacement, not an addition: a panel with one button of its own
    // gets just that one.
    if (found == _panelToAttributes.end()) found = _panelToAttributes.find(std::string_view());
    if (found == _panelToAttributes.end()) return {};
    return found->second;
}

// The order follows the map, sorted by panel name and then by settings order within a panel, so it
// can differ from the order in the settings.
std::vector<SerializableMethodInfo> DebugPanelStaticBinder::GetSerializableMethods() {
    std::vector<SerializableMethodInfo> methods;
    for (const auto& [panel, buttons] : _panelToAttributes)
        for (const StaticBindedButton& button : buttons) methods.emplace_back(*button.info);
    return methods;
}

} // namespace korvane::Debug

ENGINE_STARTUP_HOOK(AfterAssembliesLoaded, korvane::Debug::DebugPanelStaticBinder::Init_Build);
