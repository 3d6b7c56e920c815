#pragma once
// The settings asset "DebugPanel": the static operations that become debug-panel buttons, by
// library, type and method name. `korvane-tool debug-buttons` writes the list from the operations
// registered with KORVANE_DEBUG_BUTTON, so the run never searches the code for them.
#include "engine/reflect/Reflector.h"
#include "korvane/Core/ProjectSettingsAsset.h"
#include "korvane/Debug/SerializableMethodInfo.h"

#include <vector>

namespace korvane::Debug {

class DebugPanelProjectSettings final
    : public Core::ProjectSettingsAsset<DebugPanelProjectSettings> {
public:
    std::vector<SerializableMethodInfo> _staticBindedMethods;

    void Reflect(engine::Reflector& r) override {
        r.Field("_staticBindedMethods", _staticBindedMethods);
    }
};

} // namespace korvane::Debug
