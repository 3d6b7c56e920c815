#pragma once
// The settings asset "SubSystems": the subsystems to start, in order. Enumerating the settings
// yields the entries of the list.
#include "engine/reflect/Reflector.h"
#include "korvane/Core/ProjectSettingsAsset.h"
#include "korvane/Core/SubSystem.h"

#include <vector>

namespace korvane::Core {

class SubSystemsProjectSettings : public ProjectSettingsAsset<SubSystemsProjectSettings> {
public:
    std::vector<engine::Ref<SubSystem>> _subSystems;

    auto begin() const { return _subSystems.begin(); }
    auto end() const { return _subSystems.end(); }

    void Reflect(engine::Reflector& r) override { r.Field("_subSystems", _subSystems); }
};

} // namespace korvane::Core
